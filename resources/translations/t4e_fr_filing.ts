<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::ui::RevCanFileName</name>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="52"/>
        <source>Internet File Name</source>
        <translation>Nom du fichier de supports internet</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="63"/>
        <source>Type of return</source>
        <translation>Genre de déclaration</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="65"/>
        <source>Tax year</source>
        <translation>Année d&apos;imposition</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="69"/>
        <source>Click here</source>
        <translation>Cliquer ici</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="73"/>
        <source>Random number</source>
        <translation>Numéro au hasard</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="74"/>
        <source>Submission number</source>
        <translation>Numéro de submission</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="84"/>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_file_name.cpp" line="87"/>
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::RevCanFilingRun</name>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="47"/>
        <source>Filing Run Under Way</source>
        <translation>Traitement de la déclaration en cours</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="48"/>
        <source>A filing run is already under way.|Finish or cancel it before starting another.</source>
        <translation>Un traitement de la déclaration est déjà en cours.|Terminez-le ou annulez-le avant d&apos;en commencer un autre.</translation>
    </message>
</context>
</TS>
