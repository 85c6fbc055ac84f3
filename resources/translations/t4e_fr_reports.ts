<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::ui::SelectReconItems</name>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="22"/>
        <source>Financial Data to be Reported</source>
        <translation>Données financières à inclure</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="31"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="31"/>
        <source>Box</source>
        <translation>Case</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="56"/>
        <source>This report has</source>
        <translation>Ce rapport a</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="56"/>
        <source>a maximum of six</source>
        <translation>un maximum de six</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="57"/>
        <source>columns of financial data</source>
        <translation>colonnes de données financières</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="59"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="60"/>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="90"/>
        <source>Settings Not Saved</source>
        <translation>Réglages non enregistrés</translation>
    </message>
    <message>
        <location filename="../../src/reports/ui/select_recon_items.cpp" line="91"/>
        <source>The chosen columns could not be written to the settings file.|The report uses them this time only.</source>
        <translation>Les colonnes choisies n&apos;ont pu être écrites dans le fichier de réglages.|Le rapport les utilise cette fois seulement.</translation>
    </message>
</context>
</TS>
