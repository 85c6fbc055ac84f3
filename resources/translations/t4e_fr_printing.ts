<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::ui::FnSelectPrinter</name>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="31"/>
        <source>Printing T4E Slips</source>
        <translation>Printing T4E Slips</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="34"/>
        <source>Form data</source>
        <translation>Formulaire de données</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="36"/>
        <source>Laser-Government</source>
        <translation>Gouvernement-Laser</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="37"/>
        <source>Laser-Plain Paper</source>
        <translation>Papier ordinaire-Laser</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="41"/>
        <source>Copies to print</source>
        <translation>Copies à imprimer</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="43"/>
        <source>Government</source>
        <translation>Gouvernement</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="43"/>
        <source>Employee</source>
        <translation>Bénéficiaire</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="43"/>
        <source>Payer</source>
        <translation>Payeur</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="43"/>
        <source>Office</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="43"/>
        <source>Extra</source>
        <translation>Autre</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="46"/>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="58"/>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="47"/>
        <source>&amp;Select a Different One</source>
        <translation>&amp;Sélectionner une autre</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="50"/>
        <source>Current selection</source>
        <translation>Sélection courante</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="59"/>
        <source>Paper tray</source>
        <translation>Bac à papier</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="60"/>
        <source>Paper used is</source>
        <translation>Papier est</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="62"/>
        <source>&amp;Continue</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="63"/>
        <source>Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="106"/>
        <source>Letter - White</source>
        <translation>Blanc-Format lettre</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="131"/>
        <source>Required Information Missing</source>
        <translation>Renseignements requis manquants</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="132"/>
        <source>In order to print forms, you must|choose at least one copy to print.</source>
        <translation>Vous devez choisir au moins une|copie afin d&apos;imprimer des formulaires.</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="140"/>
        <source>Choices Not Saved</source>
        <translation>Choix non enregistrés</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/fn_select_printer.cpp" line="141"/>
        <source>The choices could not be saved in %1.|They hold for this run only.</source>
        <translation>Les choix n&apos;ont pu être enregistrés dans %1.|Ils ne valent que pour cette impression.</translation>
    </message>
</context>
<context>
    <name>t4e::ui::PrintT4ESlips</name>
    <message>
        <location filename="../../src/printing/ui/print_t4e_slips.cpp" line="47"/>
        <source>Slip Run Under Way</source>
        <translation>Impression des feuillets en cours</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/print_t4e_slips.cpp" line="47"/>
        <source>A slip run is already under way.|Finish or cancel it before starting another.</source>
        <translation>Une impression des feuillets est déjà en cours.|Terminez-la ou annulez-la avant d&apos;en commencer une autre.</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/print_t4e_slips.cpp" line="99"/>
        <source>Forms Preview</source>
        <translation>Aperçu des formulaires</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/print_t4e_slips.cpp" line="109"/>
        <source>Progress...</source>
        <translation>Progression...</translation>
    </message>
    <message>
        <location filename="../../src/printing/ui/print_t4e_slips.cpp" line="153"/>
        <source>T4E Slips</source>
        <translation>Feuillets T4E</translation>
    </message>
</context>
</TS>
