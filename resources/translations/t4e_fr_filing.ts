<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::ui::CheckFindings</name>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="86"/>
        <source>Check Before Filing</source>
        <translation>Vérifier avant de produire</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="92"/>
        <source>Severity</source>
        <translation>Gravité</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="92"/>
        <source>Payer</source>
        <translation>Payeur</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="92"/>
        <source>Recipient</source>
        <translation>Bénéficiaire</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="92"/>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="92"/>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="97"/>
        <source>Transmitter</source>
        <translation>Transmetteur</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="109"/>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="110"/>
        <source>Save as &amp;PDF</source>
        <translation>Enregistrer en &amp;PDF</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="111"/>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/check_findings.cpp" line="117"/>
        <source>No finding: the return may be made.</source>
        <translation>Aucune constatation : la déclaration peut être faite.</translation>
    </message>
</context>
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
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="38"/>
        <source>Filing Run Under Way</source>
        <translation>Traitement de la déclaration en cours</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="39"/>
        <source>A filing run is already under way.|Finish or cancel it before starting another.</source>
        <translation>Un traitement de la déclaration est déjà en cours.|Terminez-le ou annulez-le avant d&apos;en commencer un autre.</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="84"/>
        <source>Check Before Filing</source>
        <translation>Vérifier avant de produire</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="85"/>
        <source>The check before filing found %1.|Make the return all the same?</source>
        <translation>La vérification avant de produire a trouvé %1.|Faire la déclaration quand même?</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="86"/>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <location filename="../../src/filing/ui/revcan_filing_run.cpp" line="86"/>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
</TS>
