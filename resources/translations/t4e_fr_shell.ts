<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR">
<context>
    <name>MainMenu</name>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="13" />
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="15" />
        <source>&amp;Français</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="17" />
        <source>&amp;Datapath</source>
        <translation>&amp;Chemin de données</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="17" />
        <source>Select the data directory</source>
        <translation>Choisir le répertoire de données</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="20" />
        <source>P&amp;references</source>
        <translation>&amp;Préférences</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="23" />
        <source>&amp;Copy Payer Data</source>
        <translation>&amp;Copier données - payeur </translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="25" />
        <source>&amp;Import %1 Data</source>
        <translation>&amp;Importer données - %1</translation>
    </message>
    <message>
        <source>Import CS&amp;V Data</source>
        <translation>Importer des données CS&amp;V</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="30" />
        <source>&amp;Print Setup ...</source>
        <translation>&amp;Configurer imprimante ...</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="30" />
        <source>Setup printer</source>
        <translation>Configurer l'imprimante</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="33" />
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="33" />
        <source>Exit this application</source>
        <translation>Quitter ce logiciel</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="35" />
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="37" />
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="37" />
        <source>Remove item to Windows Clipboard</source>
        <translation>Couper vers le presse-papiers</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="39" />
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="39" />
        <source>Copy item to Windows Clipboard</source>
        <translation>Copier vers le presse-papiers</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="41" />
        <source>&amp;Paste</source>
        <translation>&amp;Co&amp;ller</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="41" />
        <source>Paste contents of Windows Clipboard</source>
        <translation>Coller le contenu du presse-papiers</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="43" />
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="45" />
        <source>&amp;Payers</source>
        <translation>&amp;Payeurs</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="47" />
        <source>T4 &amp;Employees</source>
        <translation>T4 &amp;employés</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="49" />
        <source>&amp;Operators</source>
        <translation>&amp;Opérateurs</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="51" />
        <source>&amp;Forms</source>
        <translation>&amp;Formulaires</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="54" />
        <source>Slips - Select &amp;Payers</source>
        <translation>Feuillet - choisir pa&amp;yeurs</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="57" />
        <source>Slips - Select &amp;Individuals</source>
        <translation>Feuillet - choisir &amp;particuliers</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="60" />
        <source>&amp;Mailing Labels</source>
        <translation>&amp;Étiquettes d'adresse</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="62" />
        <source>Payer &amp;Address</source>
        <translation>&amp;Adresse des payeurs</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="65" />
        <source>Employees - Select &amp;Payers</source>
        <translation>Employés - choisir &amp;payeurs</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="69" />
        <source>Employees - Select &amp;Individuals</source>
        <translation>Employés - choisir &amp;particuliers</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="72" />
        <source>&amp;Reports</source>
        <translation>&amp;Rapports</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="76" />
        <source>&amp;Reconciliations</source>
        <translation>&amp;Réconciliations</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="78" />
        <location filename="../../src/shell/menu_table.cpp" line="94" />
        <source>Ordered by &amp;Name</source>
        <translation>En ordre &amp;nom</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="81" />
        <location filename="../../src/shell/menu_table.cpp" line="97" />
        <source>Ordered by &amp;Identifier</source>
        <translation>En ordre &amp;code de tri</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="84" />
        <source>&amp;Payer Status</source>
        <translation>Condition des &amp;payeurs</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="86" />
        <source> - Ordered by Name</source>
        <translation> - en ordre &amp;nom</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="89" />
        <source> - Ordered by Identifier</source>
        <translation> - en ordre &amp;code de tri</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="92" />
        <source>&amp;Employee List</source>
        <translation>&amp;Liste des employés</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="100" />
        <source>&amp;Disk file</source>
        <translation>&amp;Fichier sur disque</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="102" />
        <source>&amp;Transmitter</source>
        <translation>&amp;Transmetteur</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="104" />
        <source>Make RevCan &amp;T4E disk</source>
        <translation>Faire la disquette &amp;T4E</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="107" />
        <source>Check Before Filing</source>
        <translation>Vérifier avant de produire</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="109" />
        <source>&amp;Window</source>
        <translation>&amp;Fenêtre</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="110" />
        <source>Create and Arrange windows</source>
        <translation>Créer et disposer les fenêtres</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="112" />
        <source>T&amp;ile</source>
        <translation>&amp;Mosaique</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="112" />
        <source>Make all open windows visible</source>
        <translation>Rendre visibles toutes les fenêtres ouvertes</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="114" />
        <source>Stack all open windows</source>
        <translation>Empiler toutes les fenêtres ouvertes</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="116" />
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Aligner icônes</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="116" />
        <source>Align all window icons</source>
        <translation>Aligner les icônes de toutes les fenêtres</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="118" />
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="119" />
        <source>Windows Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="121" />
        <source>&amp;Contents</source>
        <translation>&amp;Contenu</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="121" />
        <source>View the contents of the help file</source>
        <translation>Voir le contenu de l'aide</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="123" />
        <source>&amp;Search for Help On ...</source>
        <translation>&amp;Recherche dans l'aide ...</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="123" />
        <source>Search for help on a subject</source>
        <translation>Chercher de l'aide sur un sujet</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="125" />
        <source>&amp;How to Use Help</source>
        <translation>&amp;Comment utiliser l'aide</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="125" />
        <source>How to use Windows Help</source>
        <translation>Comment utiliser l'aide</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="128" />
        <source>&amp;Government Guides</source>
        <translation>&amp;Guides officiels</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="130" />
        <source>About &amp;Vemba ...</source>
        <translation>À &amp;propos Vemba ...</translation>
    </message>
    <message>
        <location filename="../../src/shell/menu_table.cpp" line="134" />
        <source>About &amp;Quor ...</source>
        <translation>À &amp;propos de Quor ...</translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <location filename="../../src/shell/product.cpp" line="13" />
        <source>Statement of Employment Insurance and Other Benefits</source>
        <translation>État des prestations d'assurance-emploi et autres prestations</translation>
    </message>
</context>
<context>
    <name>t4e::ui::AboutWindow</name>
    <message>
        <location filename="../../src/shell/ui/about_window.cpp" line="13" />
        <source>About Quor</source>
        <translation>À propos de Quor</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/about_window.cpp" line="13" />
        <source>About Vemba</source>
        <translation>À propos de Vemba</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/about_window.cpp" line="14" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>t4e::ui::CreateDirDialog</name>
    <message>
        <location filename="../../src/shell/ui/create_dir_dialog.cpp" line="17" />
        <source>Directory to Create</source>
        <translation>Répertoire à créer</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/create_dir_dialog.cpp" line="20" />
        <source>&amp;New directory:</source>
        <translation>&amp;Nouveau répertoire :</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/create_dir_dialog.cpp" line="22" />
        <source>&amp;Do it</source>
        <translation>&amp;Créer</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/create_dir_dialog.cpp" line="24" />
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::DataPathWindow</name>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="21" />
        <source>Data files</source>
        <translation>Les données</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="22" />
        <source>are located in this directory</source>
        <translation>se trouvent dans ce répertoire</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="32" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="34" />
        <source>&amp;Select</source>
        <translation>&amp;Sélectionner</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="35" />
        <source>Create a &amp;Directory</source>
        <translation>&amp;Créer un répertoire</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="36" />
        <source>Create a NEW directory</source>
        <translation>Créer un NOUVEAU répertoire</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="37" />
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="65" />
        <source>Select the data directory</source>
        <translation>Choisir le répertoire de données</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="40" />
        <source>Se&amp;rver...</source>
        <translation>Se&amp;rveur...</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="41" />
        <source>Keep the payers and recipients on a PostgreSQL server</source>
        <translation>Garder les payeurs et les bénéficiaires sur un serveur PostgreSQL</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="85" />
        <source>Server location</source>
        <translation>Emplacement sur le serveur</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/data_path_window.cpp" line="86" />
        <source>PostgreSQL server and the office&apos;s schema:
postgresql://[user@]host[:port]/database#schema
(no password: the server&apos;s password file gives it)</source>
        <translation>Serveur PostgreSQL et schéma du bureau :
postgresql://[utilisateur@]hôte[:port]/base#schéma
(sans mot de passe : le fichier de mots de passe du serveur le donne)</translation>
    </message>
</context>
<context>
    <name>t4e::ui::HelpWindow</name>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="33" />
        <source>T4E Help</source>
        <translation>Aide T4E</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="45" />
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="48" />
        <source>&amp;Forward</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="49" />
        <source>&amp;Overview</source>
        <translation>&amp;Vue d'ensemble</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="62" />
        <source>&amp;Contents</source>
        <translation>&amp;Contenu</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="66" />
        <source>Type the first letters of a word:</source>
        <translation>Tapez les premières lettres d'un mot :</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="81" />
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="85" />
        <source>Words to look for:</source>
        <translation>Mots à chercher :</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="88" />
        <source>&amp;Find</source>
        <translation>&amp;Chercher</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="99" />
        <source>&amp;Search</source>
        <translation>&amp;Recherche</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/help_window.cpp" line="158" />
        <source>No topic holds these words.</source>
        <translation>Aucune rubrique ne contient ces mots.</translation>
    </message>
</context>
<context>
    <name>t4e::ui::InternetGateways</name>
    <message>
        <location filename="../../src/shell/ui/internet_gateways.cpp" line="16" />
        <source>InternetGateway</source>
        <translation>Passerelle Internet</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/internet_gateways.cpp" line="17" />
        <source>To file via the internet, go here</source>
        <translation>Pour déposer via l'internet, allez ici</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/internet_gateways.cpp" line="18" />
        <source>Canada Revenue Agency</source>
        <translation>Fédéral</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/internet_gateways.cpp" line="20" />
        <source>Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>t4e::ui::MainFrame</name>
    <message>
        <source>PDF file</source>
        <translation>Fichier PDF</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/main_frame.cpp" line="184" />
        <source>Payer Required</source>
        <translation>Payeur requis</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/main_frame.cpp" line="185" />
        <source>Before you can proceed,|you must select a payer.|See the menu item  Browse -- Payer.</source>
        <translation>Avant de procéder,|vous devez choisir un payeur.|Voir le point du menu Parcourir -- Payeur.</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/main_frame.cpp" line="232" />
        <source>Print Setup</source>
        <translation>Configurer l'imprimante</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/main_frame.cpp" line="236" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No printer is installed on this computer.|Reports and slips are saved as PDF files until a printer is added.</source>
        <translation>Aucune imprimante n'est installée sur cet ordinateur.|Les rapports et les feuillets sont enregistrés en fichiers PDF jusqu'à l'ajout d'une imprimante.</translation>
    </message>
</context>
<context>
    <name>t4e::ui::ProductPanel</name>
    <message>
        <location filename="../../src/shell/ui/product_panel.cpp" line="26" />
        <source>Tax year %1</source>
        <translation>Année d'imposition %1</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/product_panel.cpp" line="28" />
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location filename="../../src/shell/ui/product_panel.cpp" line="30" />
        <source>Published by %1</source>
        <translation>Publié par %1</translation>
    </message>
</context>
<context>
    <name>t4e::ui::LinkText</name>
    <message>
        <source>No Web Browser</source>
        <translation>Aucun navigateur Web</translation>
    </message>
    <message>
        <source>No web browser could be started for this page.
Copy its address into a browser:</source>
        <translation>Aucun navigateur Web n'a pu être lancé pour cette page.
Copiez son adresse dans un navigateur :</translation>
    </message>
</context>
</TS>