<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::ui::AlignmentWindow</name>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="41"/>
        <source>Alignment - Change in Inches</source>
        <translation>Alignement - Modification en pouces</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="49"/>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="49"/>
        <source>Right (+)</source>
        <translation>Droite (+)</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="51"/>
        <source>Up</source>
        <translation>En haut</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="51"/>
        <source>Down (+)</source>
        <translation>En bas (+)</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="53"/>
        <source>Do not use cumulative values</source>
        <translation>Ne pas utiliser des valeurs cumulatives</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="58"/>
        <source>Print &amp;Xs &amp;&amp; 9s</source>
        <translation>Imprimer des &amp;X et des 9</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="59"/>
        <source>Print &amp;Data</source>
        <translation>Imprimer &amp;données</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/alignment_window.cpp" line="60"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::MailLabelsRun</name>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="54"/>
        <source>Label Run Under Way</source>
        <translation>Impression d&apos;étiquettes en cours</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="55"/>
        <source>A label run is already under way.|Finish or cancel it before starting another.</source>
        <translation>Une impression d&apos;étiquettes est déjà en cours.|Terminez-la ou annulez-la avant d&apos;en commencer une autre.</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="107"/>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="186"/>
        <source>Settings Not Saved</source>
        <translation>Paramètres non enregistrés</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="108"/>
        <source>The sheet offsets could not be saved in|%1.</source>
        <translation>Le décalage de la feuille n&apos;a pu être enregistré dans|%1.</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="127"/>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="177"/>
        <source>Nothing to Print</source>
        <translation>Rien à imprimer</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="127"/>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="177"/>
        <source>None of the selected gets a label with these quantities.</source>
        <translation>Aucun des éléments choisis ne reçoit d&apos;étiquette avec ces quantités.</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/mail_labels_run.cpp" line="187"/>
        <source>The position on the label sheet could not be saved in|%1.</source>
        <translation>La position sur la feuille d&apos;étiquettes n&apos;a pu être enregistrée dans|%1.</translation>
    </message>
</context>
</TS>
