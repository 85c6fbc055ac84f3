<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>t4e::PayerCopy</name>
    <message>
        <location filename="../../src/transfer/payer_copy.cpp" line="35" />
        <source>Payer number %1</source>
        <translation>Payeur numéro %1</translation>
    </message>
    <message>
        <location filename="../../src/transfer/payer_copy.cpp" line="36" />
        <source>no longer in the From directory</source>
        <translation>n'est plus dans le répertoire « de »</translation>
    </message>
    <message>
        <location filename="../../src/transfer/payer_copy.cpp" line="39" />
        <location filename="../../src/transfer/payer_copy.cpp" line="64" />
        <source>%1 of %2 payers</source>
        <translation>%1 payeurs sur %2</translation>
    </message>
    <message>
        <location filename="../../src/transfer/payer_copy.cpp" line="46" />
        <source>; its recipients were not copied</source>
        <translation>; ses bénéficiaires n'ont pas été copiés</translation>
    </message>
    <message>
        <location filename="../../src/transfer/payer_copy.cpp" line="58" />
        <source>; nothing of this payer was copied</source>
        <translation>; rien de ce payeur n'a été copié</translation>
    </message>
</context>
<context>
    <name>t4e::PriorImport</name>
    <message>
        <location filename="../../src/transfer/prior_import.cpp" line="62" />
        <location filename="../../src/transfer/prior_import.cpp" line="90" />
        <source>%1 of %2 payers</source>
        <translation>%1 payeurs sur %2</translation>
    </message>
    <message>
        <location filename="../../src/transfer/prior_import.cpp" line="69" />
        <source>; its recipients were not imported</source>
        <translation>; ses bénéficiaires n'ont pas été importés</translation>
    </message>
    <message>
        <location filename="../../src/transfer/prior_import.cpp" line="85" />
        <source>; nothing of this payer was imported</source>
        <translation>; rien de ce payeur n'a été importé</translation>
    </message>
</context>
<context>
    <name>t4e::RecordFit</name>
    <message>
        <location filename="../../src/transfer/record_fit.cpp" line="17" />
        <source>%1 is longer than its %2 characters</source>
        <translation>%1 dépasse ses %2 caractères</translation>
    </message>
    <message>
        <location filename="../../src/transfer/record_fit.cpp" line="21" />
        <source>%1 holds a control character</source>
        <translation>%1 contient un caractère de contrôle</translation>
    </message>
    <message>
        <location filename="../../src/transfer/record_fit.cpp" line="23" />
        <source>%1 holds the character %2, which is not in the Windows-1252 repertoire</source>
        <translation>%1 contient le caractère %2, qui n'est pas du répertoire Windows-1252</translation>
    </message>
    <message>
        <location filename="../../src/transfer/record_fit.cpp" line="39" />
        <source>%1 holds %2, outside %3</source>
        <translation>%1 contient %2, hors de %3</translation>
    </message>
    <message>
        <location filename="../../src/transfer/record_fit.cpp" line="43" />
        <source>%1 holds more than its %2 digits</source>
        <translation>%1 dépasse ses %2 chiffres</translation>
    </message>
    <message>
        <location filename="../../src/transfer/record_fit.cpp" line="44" />
        <source>%1 holds %2 where 0 or 1 is expected</source>
        <translation>%1 contient %2 au lieu de 0 ou 1</translation>
    </message>
</context>
<context>
    <name>t4e::TransferDirs</name>
    <message>
        <location filename="../../src/transfer/transfer_dirs.cpp" line="44" />
        <source>This file is missing beside %1.</source>
        <translation>Ce fichier manque à côté de %1.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_dirs.cpp" line="57" />
        <source>This directory does not exist.</source>
        <translation>Ce répertoire n'existe pas.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_dirs.cpp" line="59" />
        <source>This directory cannot be written to.</source>
        <translation>On ne peut pas écrire dans ce répertoire.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_dirs.cpp" line="91" />
        <source>No directory was given.</source>
        <translation>Aucun répertoire n'a été donné.</translation>
    </message>
</context>
<context>
    <name>t4e::TransferSummary</name>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="16" />
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="29" />
        <source>Transfer Stopped</source>
        <translation>Transfert arrêté</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="30" />
        <source>Transfer Cancelled</source>
        <translation>Transfert annulé</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="31" />
        <source>Transfer Complete</source>
        <translation>Transfert terminé</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="37" />
        <source>Lines read: %1; recipients stored: %2; lines refused: %3.</source>
        <translation>Lignes lues : %1; bénéficiaires enregistrés : %2; lignes refusées : %3.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="42" />
        <source>Stored %1 payers with %2 recipients.</source>
        <translation>%1 payeurs enregistrés avec %2 bénéficiaires.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="44" />
        <source>The run stopped: %1</source>
        <translation>Le traitement s'est arrêté : %1</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="45" />
        <source>Cancelled by the operator.</source>
        <translation>Annulé par l'opérateur.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="46" />
        <source>Stopped after %1; what was stored before stays stored.</source>
        <translation>Arrêté après %1; ce qui a été enregistré avant le reste.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="48" />
        <source>Not imported, as asked: %1 recipients without a slip last year.</source>
        <translation>Non importés, comme demandé : %1 bénéficiaires sans feuillet l'an dernier.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="51" />
        <source>Left out (%1):</source>
        <translation>Laissés de côté (%1) :</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="55" />
        <source>Stored with a note (%1):</source>
        <translation>Enregistrés avec une remarque (%1) :</translation>
    </message>
    <message>
        <location filename="../../src/transfer/transfer_summary.cpp" line="59" />
        <source>This summary is saved in %1.</source>
        <translation>Ce résumé est enregistré dans %1.</translation>
    </message>
    <message>
        <source>Rows read: %1; recipients that would be stored: %2, of them updates: %3; rows refused: %4. Nothing was stored (dry run).</source>
        <translation>Lignes lues : %1; bénéficiaires qui seraient enregistrés : %2, dont mises à jour : %3; lignes refusées : %4. Rien n'a été enregistré (essai).</translation>
    </message>
    <message>
        <source>Rows read: %1; recipients stored: %2, of them updates: %3; rows refused: %4.</source>
        <translation>Lignes lues : %1; bénéficiaires enregistrés : %2, dont mises à jour : %3; lignes refusées : %4.</translation>
    </message>
</context>
<context>
    <name>t4e::WholePayer</name>
    <message>
        <location filename="../../src/transfer/whole_payer.cpp" line="38" />
        <source>Payer %1 (number %2)</source>
        <translation>Payeur %1 (numéro %2)</translation>
    </message>
    <message>
        <location filename="../../src/transfer/whole_payer.cpp" line="42" />
        <source>Recipient %1 (number %2)</source>
        <translation>Bénéficiaire %1 (numéro %2)</translation>
    </message>
</context>
<context>
    <name>t4e::ui::PriorDirsDialog</name>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="21" />
        <source>Transfer Prior Year's Data</source>
        <translation>Transférer données de l'année précédente</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="22" />
        <source>  Set tax year %1 and prior to %2?</source>
        <translation>  Régler l'année imposable %1 et avant à %2?</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="23" />
        <source>  Set %1 and prior financial data to zero?</source>
        <translation>  Régler données financières %1 et avant à zéro?</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="24" />
        <source>  Delete recipients with no %1 financial data?</source>
        <translation>  Supprimer bénéficiaires n'ayant aucune donnée financière %1?</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="31" />
        <source>&amp;From</source>
        <translation>&amp;De</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="31" />
        <source>&amp;To</source>
        <translation>&amp;À</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="33" />
        <source>&amp;Continue</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_dirs_dialog.cpp" line="34" />
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::PriorImportRun</name>
    <message>
        <location filename="../../src/transfer/ui/prior_import_run.cpp" line="32" />
        <source>Processing Records</source>
        <translation>Traitement des enregistrements</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/prior_import_run.cpp" line="33" />
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::TransferDirsDialog</name>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="15" />
        <source>No Data Available</source>
        <translation>Aucune donnée disponible</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="16" />
        <source>The from directory selected by you|contains no data available for transfer.</source>
        <translation>Le répertoire « de » que  vous avez choisi|ne contient aucune donnée à transférer.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="21" />
        <source>Transfer Not Possible</source>
        <translation>Transfert impossible</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="22" />
        <source>%1|%2|Nothing was transferred.</source>
        <translation>%1|%2|Rien n'a été transféré.</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="28" />
        <source>Transfer Data</source>
        <translation>Transférer données</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="33" />
        <source>&amp;From</source>
        <translation>  De:</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="33" />
        <source>&amp;To</source>
        <translation>  À:</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="35" />
        <source>&amp;Continue</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="36" />
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="59" />
        <source>From = To</source>
        <translation>De = À</translation>
    </message>
    <message>
        <location filename="../../src/transfer/ui/transfer_dirs_dialog.cpp" line="60" />
        <source>The directories are identical.|This will duplicate existing data in the same directory.|Is this what you want?</source>
        <translation>Les répertoires sont identiques.|Ceci fera un double des données actuelles|dans le même répertoire. Est-ce que vous le souhaitez?</translation>
    </message>
</context>
<context>
    <name>t4e::ui::CsvImportWindow</name>
    <message>
        <source>Import CSV Data</source>
        <translation>Importer des données CSV</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Fichier :</translation>
    </message>
    <message>
        <source>&amp;Payer:</source>
        <translation>&amp;Payeur :</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Codage :</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>Windows-1252</source>
        <translation>Windows-1252</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Séparateur :</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Virgule</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Point-virgule</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulation</translation>
    </message>
    <message>
        <source>First line holds the column names</source>
        <translation>La première ligne contient le nom des colonnes</translation>
    </message>
    <message>
        <source>Update recipients that already exist</source>
        <translation>Mettre à jour les bénéficiaires qui existent déjà</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Name of the mapping</source>
        <translation>Nom de la correspondance</translation>
    </message>
    <message>
        <source>Sa&amp;ve Mapping</source>
        <translation>&amp;Enregistrer la correspondance</translation>
    </message>
    <message>
        <source>Saved mappings:</source>
        <translation>Correspondances enregistrées :</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>First values</source>
        <translation>Premières valeurs</translation>
    </message>
    <message>
        <source>Recipient field</source>
        <translation>Champ du bénéficiaire</translation>
    </message>
    <message>
        <source>Preview of the first %1 rows</source>
        <translation>Aperçu des %1 premières lignes</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt);;All files (*)</source>
        <translation>Fichiers CSV (*.csv *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Le fichier %1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>(not imported)</source>
        <translation>(non importée)</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Refused because</source>
        <translation>Refusée parce que</translation>
    </message>
    <message>
        <source>Choose the recipient field of at least one column.</source>
        <translation>Choisissez le champ du bénéficiaire d'au moins une colonne.</translation>
    </message>
    <message>
        <source>%1 of the first %2 rows would be refused.</source>
        <translation>%1 des %2 premières lignes seraient refusées.</translation>
    </message>
    <message>
        <source>A mapping name holds letters, digits, blanks and - _ . ( ), at most 40 characters.</source>
        <translation>Un nom de correspondance contient des lettres, des chiffres, des blancs et - _ . ( ), au plus 40 caractères.</translation>
    </message>
    <message>
        <source>The mapping could not be saved in the settings file.</source>
        <translation>La correspondance n'a pas pu être enregistrée dans le fichier des paramètres.</translation>
    </message>
    <message>
        <source>The mapping is saved as "%1".</source>
        <translation>La correspondance est enregistrée sous « %1 ».</translation>
    </message>
</context>
<context>
    <name>t4e::ui::CsvImportRun</name>
    <message>
        <source>Importing CSV Data</source>
        <translation>Importation des données CSV</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>t4e::ui::TransferRun</name>
    <message>
        <source>File Imported Before</source>
        <translation>Fichier déjà importé</translation>
    </message>
    <message>
        <source>Import it again?</source>
        <translation>L'importer de nouveau?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
</TS>