<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::ui::BrowseOperators</name>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="22"/>
        <source>Browse the Operators</source>
        <translation>Parcourir les opérateurs</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="24"/>
        <source>Operator</source>
        <translation>Opérateur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="28"/>
        <source>Summary contact</source>
        <translation>Liaison Sommaire</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="39"/>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="40"/>
        <source>&amp;Change</source>
        <translation>&amp;Changer</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="41"/>
        <source>&amp;Delete</source>
        <translation>Suppri&amp;mer</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="42"/>
        <source>&amp;Select</source>
        <translation>&amp;Sélectionner</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_operators.cpp" line="43"/>
        <source>Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>t4e::ui::CodedEntry</name>
    <message>
        <location filename="../../src/maintenance/ui/coded_entry.cpp" line="22"/>
        <source>Mouse Look Up Button</source>
        <translation>Bouton de recherche (souris)</translation>
    </message>
</context>
<context>
    <name>t4e::ui::LookupBrowse</name>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="31"/>
        <source>Browse Lookup File</source>
        <translation>Parcourez le fichier Lookup</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="36"/>
        <source>Abbreviation</source>
        <comment>tab</comment>
        <translation>&amp;Abréviation</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="37"/>
        <source>Description</source>
        <comment>tab</comment>
        <translation>&amp;Description</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="42"/>
        <source>Abbreviation</source>
        <translation>Abréviation</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="42"/>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="44"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="49"/>
        <source>&amp;Select</source>
        <translation>&amp;Sélectionner</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/browse_lookup.cpp" line="50"/>
        <source>Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>t4e::ui::Preferences</name>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="17"/>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="102"/>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="22"/>
        <source>The default province is</source>
        <translation>La province par défaut est</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="30"/>
        <source>Greenbar is the stripe which appears on</source>
        <translation>Une bande verte est la rayure qui apparaît</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="31"/>
        <source>reports to make them easier to read</source>
        <translation>sur un rapport afin de le rendre plus lisible</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="32"/>
        <source>Do you want greenbar on your reports?</source>
        <translation>Voulez-vous une bande verte sur vos rapports?</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="37"/>
        <source>Reports and laser forms may be viewed</source>
        <translation>Les rapports et les formulaires lasers peuvent</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="38"/>
        <source>on your monitor before printing.</source>
        <translation>être visualisés sur votre écran avant l'impression.</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="39"/>
        <source>You can turn the preview off.</source>
        <translation>Vous pouvez désactiver cette prévisualisation.</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="40"/>
        <source>Always preview forms</source>
        <translation>Toujours prévisualiser les formulaires?</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="41"/>
        <source>Always preview reports</source>
        <translation>Toujours prévisualiser les rapports?</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="45"/>
        <source>Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/preferences.cpp" line="103"/>
        <source>The preferences could not be saved in the settings file|%1.</source>
        <translation>Les préférences n'ont pu être enregistrées dans le fichier de configuration|%1.</translation>
    </message>
</context>
<context>
    <name>t4e::ui::UpdateOperator</name>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="16"/>
        <source>Adding An Operator</source>
        <translation>Ajouter un opérateur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="16"/>
        <source>Changing Operator Data</source>
        <translation>Modification des données d'opérateur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="27"/>
        <source>&amp;Operator</source>
        <translation>&amp;Opérateur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="28"/>
        <source>Certification title</source>
        <translation>Titre d'attestation</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="29"/>
        <source>&amp;Contact</source>
        <translation>&amp;Liaison</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="34"/>
        <source>Given name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="35"/>
        <source>Surname</source>
        <translation>Nom de famille</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="36"/>
        <source>Telephone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="40"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_operator.cpp" line="41"/>
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::UpdateTransmitter</name>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="59"/>
        <source>Changing the Transmitter</source>
        <translation>Modification - données de transmetteur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="59"/>
        <source>Adding the Transmitter</source>
        <translation>Ajouter un transmetteur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="62"/>
        <source>  &amp;General</source>
        <translation>  &amp;General</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="63"/>
        <source>   &amp;Filing data</source>
        <translation>   &amp;Données de remise</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="64"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="65"/>
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="92"/>
        <source>Organization</source>
        <translation>Société</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="102"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="104"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="106"/>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="108"/>
        <source>Province</source>
        <translation>Province</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="109"/>
        <source>Postal Code</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="113"/>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="115"/>
        <source>Contacts</source>
        <translation>Liaisons</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="129"/>
        <source>Male</source>
        <translation>Male</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="130"/>
        <source>Female</source>
        <translation>Female</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="139"/>
        <source>Language</source>
        <translation>Langues</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="140"/>
        <source>Fax</source>
        <translation>Télécopieur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="141"/>
        <source>E-Mail</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="142"/>
        <source>Salutation</source>
        <translation>Salutation</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="144"/>
        <source>Technical</source>
        <translation>Technique</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="145"/>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="151"/>
        <source>Telephone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="147"/>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="153"/>
        <source>Extn</source>
        <translation>Poste</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="150"/>
        <source>Accounting</source>
        <translation>Comptabilité</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="175"/>
        <source>Federal</source>
        <translation>Fédéral</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="180"/>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="205"/>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="181"/>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="207"/>
        <source>Data type</source>
        <translation>Type de données</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="182"/>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="209"/>
        <source>Transmitter type</source>
        <translation>Transmetteur</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="184"/>
        <source>RL1 serial numbers</source>
        <translation>Numéro de Série RL1</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="188"/>
        <source>Laser</source>
        <translation>Laser</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="189"/>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="192"/>
        <source>Certification</source>
        <translation>Certification</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="197"/>
        <source>Quebec</source>
        <translation>Québec</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="206"/>
        <source>Enterprise number</source>
        <translation>Numéro d'entreprise du Québec</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="208"/>
        <source>Identifier</source>
        <translation>Numéro d'identification</translation>
    </message>
    <message>
        <location filename="../../src/maintenance/ui/update_transmitter.cpp" line="210"/>
        <source>Relevé source</source>
        <translation>Provenance du relevé</translation>
    </message>
</context>
<context>
    <name>AmountLimits</name>
    <message>
        <source>Amount not accepted</source>
        <translation>Montant refusé</translation>
    </message>
    <message>
        <source>Box %1</source>
        <translation>Case %1</translation>
    </message>
    <message>
        <source>Remittances</source>
        <translation>Versements</translation>
    </message>
    <message>
        <source>%1 holds at most %2.|Enter an amount that fits; nothing was changed.</source>
        <translation>%1 contient au plus %2.|Entrez un montant qui y tient; rien n'a été modifié.</translation>
    </message>
    <message>
        <source>%1 takes an amount in digits, such as %2.</source>
        <translation>%1 prend un montant en chiffres, comme %2.</translation>
    </message>
    <message>
        <source>%1 takes a whole number, without decimals.</source>
        <translation>%1 prend un nombre entier, sans décimales.</translation>
    </message>
    <message>
        <source>%1 takes at most %2 decimals.</source>
        <translation>%1 prend au plus %2 décimales.</translation>
    </message>
</context>
<context>
    <name>PayerRules</name>
    <message>
        <source>Amended</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Payer = </source>
        <translation>Payeur = </translation>
    </message>
    <message>
        <source>Type = AMENDED</source>
        <translation>Type = MODIFIÉ</translation>
    </message>
    <message>
        <source>Type = CANCELLED</source>
        <translation>Type = ANNULÉ</translation>
    </message>
</context>
<context>
    <name>RecipientRules</name>
    <message>
        <source>ERROR requiring correction</source>
        <translation>ERREUR - Correction requise</translation>
    </message>
    <message>
        <source>A maximum of six, please.</source>
        <translation>Un maximum de six, SVP.</translation>
    </message>
</context>
<context>
    <name>t4e::ui::BrowsePayers</name>
    <message>
        <source>Browse the Payers</source>
        <translation>Parcourir les Payeurs</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>Identifie&amp;r</source>
        <translation>Code de &amp;tri</translation>
    </message>
    <message>
        <source>Payer name</source>
        <translation>Nom du payeur</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Code de tri</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>T4E</source>
        <translation>T4E</translation>
    </message>
    <message>
        <source>On file</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes à vous-même</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Changer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Suppri&amp;mer</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Sélectionner</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>This payer has 1 recipient on file.|It is deleted with the payer.</source>
        <translation>Ce payeur a 1 employé au dossier.|Il est supprimé avec le payeur.</translation>
    </message>
    <message>
        <source>This payer has %1 recipients on file.|They are deleted with the payer.</source>
        <translation>Ce payeur a %1 employés au dossier.|Ils sont supprimés avec le payeur.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmer suppression</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the highlighted record?</source>
        <translation>Etes-vous sûr de vouloir supprimer l'enregistrement mis en évidence?</translation>
    </message>
</context>
<context>
    <name>t4e::ui::BrowseT4Edata</name>
    <message>
        <source>Recipient: %1, identifier %2</source>
        <translation>Employé : %1, identificateur %2</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmer suppression</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the highlighted record?</source>
        <translation>Etes-vous sûr de vouloir supprimer l'enregistrement mis en évidence?</translation>
    </message>
    <message>
        <source>Browse the Employee File</source>
        <translation>Parcourir les Employés</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>Identifie&amp;r</source>
        <translation>Code de &amp;tri</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Code de tri</translation>
    </message>
    <message>
        <source>The facts</source>
        <translation>Les données</translation>
    </message>
    <message>
        <source>14 Total benefits</source>
        <translation>14 Prestations totales</translation>
    </message>
    <message>
        <source>17 Employment</source>
        <translation>17 Prestations d'emploi</translation>
    </message>
    <message>
        <source>18 Tax exempt</source>
        <translation>18 Exonérées d'impôt</translation>
    </message>
    <message>
        <source>33 Consolidated</source>
        <translation>33 Fonds consolidé</translation>
    </message>
    <message>
        <source>36 Quebec</source>
        <translation>36 Québec</translation>
    </message>
    <message>
        <source>20 Tuition - taxable</source>
        <translation>20 Scolarité - imposable</translation>
    </message>
    <message>
        <source>21    &quot; non-taxable</source>
        <translation>21    &quot; non imposable</translation>
    </message>
    <message>
        <source>22 Income tax</source>
        <translation>22 Impôt sur le revenu</translation>
    </message>
    <message>
        <source>23 Quebec tax</source>
        <translation>23 Impôt du Québec</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Changer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Suppri&amp;mer</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Totaux</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>t4e::ui::ShowTotalsT4E</name>
    <message>
        <source>100% Complete</source>
        <translation>Fini</translation>
    </message>
</context>
<context>
    <name>t4e::ui::CsvSave</name>
    <message>
        <source>Save as CSV</source>
        <translation>Enregistrer en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1 lines were written to|%2</source>
        <translation>%1 lignes ont été écrites dans|%2</translation>
    </message>
    <message>
        <source>Nothing was written:|%1</source>
        <translation>Rien n&apos;a été écrit :|%1</translation>
    </message>
</context>
</TS>
