<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>JobCodes</name>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="14"/>
        <source>Transfer Data</source>
        <translation>Transfert des Données</translation>
    </message>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="15"/>
        <source>Audit Report - T4E</source>
        <translation>Rapport Vérification - T4E</translation>
    </message>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="16"/>
        <source>Recipient List</source>
        <translation>Liste des Bénéficiaires</translation>
    </message>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="17"/>
        <source>Reconciliation Report</source>
        <translation>Rapport Réconciliation</translation>
    </message>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="18"/>
        <source>Make RevCan T4E Diskette</source>
        <translation>Faire Disquette RevCan T4E</translation>
    </message>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="19"/>
        <location filename="../../src/selection/job_codes.cpp" line="21"/>
        <source>Mailing Labels</source>
        <translation>Étiquettes d&apos;adresse</translation>
    </message>
    <message>
        <location filename="../../src/selection/job_codes.cpp" line="20"/>
        <source>T4E Slips</source>
        <translation>Feuillets T4E</translation>
    </message>
</context>
<context>
    <name>t4e::ui::SelectionWindow</name>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="64"/>
        <source>Operator Required</source>
        <translation>Opérateur requis</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="65"/>
        <source>Before you can proceed, you|must select an operator name.|See menu item  Browse -- Operators.</source>
        <translation>Avant de continuer,|vous devez choisir un nom d&apos;opérateur.|Voir le point du menu Parcourir -- Opérateurs.</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="84"/>
        <source>&amp;Name</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="85"/>
        <source>Identifie&amp;r</source>
        <translation>Code de t&amp;ri</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="96"/>
        <source>&amp;Tag</source>
        <translation>Choisi&amp;r</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="96"/>
        <source>Tag this item</source>
        <translation>Choisir cet élément</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="97"/>
        <source>&amp;Untag</source>
        <translation>&amp;Enlever</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="97"/>
        <source>Untag this item</source>
        <translation>Enlever le choix de cet élément</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="98"/>
        <source>&amp;Flip</source>
        <translation>&amp;Basculer</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="98"/>
        <source>Flip the tag on this item</source>
        <translation>Basculer le choix de cet élément</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="99"/>
        <source>&amp;Prev Tag</source>
        <translation>Choix &amp;Préc</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="99"/>
        <source>Go to previous tagged item</source>
        <translation>Aller à l&apos;élément choisi précédent</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="100"/>
        <source>Tag &amp;All</source>
        <translation>Tout C&amp;hoisir</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="100"/>
        <source>Tag all items</source>
        <translation>Choisir tous les éléments</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="101"/>
        <source>Unta&amp;g All</source>
        <translation>Tout E&amp;nlever</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="101"/>
        <source>Untag all items</source>
        <translation>Enlever le choix de tous les éléments</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="102"/>
        <source>F&amp;lip All</source>
        <translation>Tout Basc&amp;uler</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="102"/>
        <source>Flip the tags on all items</source>
        <translation>Basculer le choix de tous les éléments</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="103"/>
        <source>&amp;Next Tag</source>
        <translation>Choix &amp;Suiv</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="103"/>
        <source>Go to next tagged item</source>
        <translation>Aller à l&apos;élément choisi suivant</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="104"/>
        <location filename="../../src/selection/ui/selection_window.cpp" line="268"/>
        <source>Sho&amp;w Tagged</source>
        <translation>&amp;Montrer Choix</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="104"/>
        <source>Show &quot;All&quot; or &quot;Only Tagged&quot; items?</source>
        <translation>Montrer « Tout » ou « Seulement les choix »?</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="110"/>
        <source>&amp;Continue</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="111"/>
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="268"/>
        <source>Sho&amp;w All</source>
        <translation>&amp;Montrer Tout</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="280"/>
        <source>No Records Selected</source>
        <translation>Aucun enregistrement choisi</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/selection_window.cpp" line="281"/>
        <source>There are no records selected.|Do you want to cancel this operation?</source>
        <translation>Aucun enregistrement n&apos;a été choisi.|Voulez-vous annuler cette opération?</translation>
    </message>
</context>
<context>
    <name>t4e::ui::TagPayersWindow</name>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="29"/>
        <source>Payer name</source>
        <translation>Nom de Sommaire</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="30"/>
        <source>Identifier</source>
        <translation>Code de Tri</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="31"/>
        <source>Data Type</source>
        <translation>Type de données</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="45"/>
        <source>Numbers</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="49"/>
        <source>T4E</source>
        <translation>T4E</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="51"/>
        <source>On file</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="54"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="82"/>
        <source>Select for %1 - All Payers</source>
        <translation>Sélectionner pour %1 - Tous Payeurs</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="83"/>
        <source>Select for %1 All Payers</source>
        <translation>Sélectionner pour %1 Tous Payeurs</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="84"/>
        <source>Select for %1 Tagged Payers Only</source>
        <translation>Sélectionner pour %1 Payeurs Choisis Seulement</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_payers.cpp" line="85"/>
        <source>There are no more tagged records!</source>
        <translation>Plus d&apos;enregistrements choisis!</translation>
    </message>
</context>
<context>
    <name>t4e::ui::TagRecipientsWindow</name>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="54"/>
        <source>Payer Required</source>
        <translation>Payeur requis</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="55"/>
        <source>Before you can proceed,|you must select the payer.|See menu item  Browse -- Payers.</source>
        <translation>Avant de continuer,|vous devez choisir un payeur.|Voir le point du menu Parcourir -- Payeurs.</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="64"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="65"/>
        <source>Identifier</source>
        <translation>Code de Tri</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="71"/>
        <source>The facts</source>
        <translation>Les données</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="79"/>
        <source>07 Repayment rate</source>
        <translation>07 Taux de remboursement</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="79"/>
        <source>20 Tuition - taxable</source>
        <translation>20 Scolarité - imposable</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="80"/>
        <source>14 Total benefits</source>
        <translation>14 Prestations totales</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="80"/>
        <source>21    &quot;  non-taxable</source>
        <translation>21    &quot;  non imposable</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="81"/>
        <source>15 Regular</source>
        <translation>15 Prestations régulières</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="81"/>
        <source>22 Income tax</source>
        <translation>22 Impôt sur le revenu</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="82"/>
        <source>17 Employment</source>
        <translation>17 Prestations d&apos;emploi</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="82"/>
        <source>23 Quebec tax</source>
        <translation>23 Impôt du Québec</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="83"/>
        <source>18 Tax exempt</source>
        <translation>18 Exonérées d&apos;impôt</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="83"/>
        <source>24 Non-resident tax</source>
        <translation>24 Impôt des non-résidents</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="84"/>
        <source>33 Consolidated</source>
        <translation>33 Fonds consolidé</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="84"/>
        <source>26 Overpayment</source>
        <translation>26 Trop-payé remboursé</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="85"/>
        <source>36 Quebec</source>
        <translation>36 Québec</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="85"/>
        <source>27 Tax reversal</source>
        <translation>27 Annulation d&apos;impôt</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="102"/>
        <source>Select for %1 - All Employees</source>
        <translation>Sélectionner pour %1 - Tous Employés</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="103"/>
        <source>Select for %1 All Employees</source>
        <translation>Sélectionner pour %1 Tous Employés</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="104"/>
        <source>Select for %1 Tagged Employees Only</source>
        <translation>Sélectionner pour %1 Employés Choisis</translation>
    </message>
    <message>
        <location filename="../../src/selection/ui/tag_recipients.cpp" line="105"/>
        <source>There are no more tagged records!</source>
        <translation>Plus d&apos;enregistrements choisis</translation>
    </message>
</context>
<context>
    <name>t4e::OperatorRunLock</name>
    <message>
        <location filename="../../src/selection/operator_run_lock.cpp" line="35"/>
        <source>The operator %1 is running another selection or print run</source>
        <translation>L&apos;opérateur %1 exécute déjà une autre sélection ou impression</translation>
    </message>
</context>
<context>
    <name>t4e::ui::SelectionSteps</name>
    <message>
        <location filename="../../src/selection/ui/selection_steps.cpp" line="60"/>
        <source>Run Under Way</source>
        <translation>Tâche en cours</translation>
    </message>
</context>
</TS>
