#!/usr/bin/env python3
"""Brings the French texts of the code-table, operator, transmitter and
preferences windows into resources/translations/t4e_fr_maintenance.ts: runs
lupdate over their files, then fills every translation from the table below.
Texts of other windows in the file are left as they are. Fails when one of
these windows has a text without French."""
import glob
import os
import re
import subprocess
import sys
from html import escape, unescape

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
TS = os.path.join(ROOT, "resources", "translations", "t4e_fr_maintenance.ts")
WINDOW_FILES = ["address_entries", "browse_lookup", "browse_operators", "coded_entry", "form_entries",
                "form_fields", "identifier_messages", "preferences", "update_operator", "update_transmitter"]
OUR_CONTEXTS = {"FormEntries", "t4e::ui::BrowseOperators", "t4e::ui::CodedEntry", "t4e::ui::LookupBrowse",
                "t4e::ui::Preferences", "t4e::ui::UpdateOperator", "t4e::ui::UpdateTransmitter"}
# (context or None for any of ours, source, disambiguation) -> French
FRENCH = {
    ("FormEntries", "Incomplete Number", ""): "Numéro incomplet",
    ("FormEntries", "Type every digit of the number,|or leave it blank.", ""):
        "Tapez tous les chiffres du numéro,|ou laissez-le vide.",
    ("t4e::ui::BrowseOperators", "Browse the Operators", ""): "Parcourir les opérateurs",
    ("t4e::ui::BrowseOperators", "Operator", ""): "Opérateur",
    ("t4e::ui::BrowseOperators", "Summary contact", ""): "Liaison Sommaire",
    ("t4e::ui::BrowseOperators", "&Insert", ""): "&Insérer",
    ("t4e::ui::BrowseOperators", "&Change", ""): "&Changer",
    ("t4e::ui::BrowseOperators", "&Delete", ""): "Suppri&mer",
    (None, "&Select", ""): "&Sélectionner",
    (None, "Close", ""): "&Fermer",
    ("t4e::ui::CodedEntry", "Mouse Look Up Button", ""): "Bouton de recherche (souris)",
    ("t4e::ui::LookupBrowse", "Browse Lookup File", ""): "Parcourez le fichier Lookup",
    ("t4e::ui::LookupBrowse", "Abbreviation", "tab"): "&Abréviation",
    ("t4e::ui::LookupBrowse", "Description", "tab"): "&Description",
    ("t4e::ui::LookupBrowse", "Abbreviation", ""): "Abréviation",
    ("t4e::ui::LookupBrowse", "Description", ""): "Description",
    ("t4e::ui::Preferences", "Preferences", ""): "Préférences",
    ("t4e::ui::Preferences", "The default province is", ""): "La province par défaut est",
    ("t4e::ui::Preferences", "Greenbar is the stripe which appears on", ""):
        "Une bande verte est la rayure qui apparaît",
    ("t4e::ui::Preferences", "reports to make them easier to read", ""):
        "sur un rapport afin de le rendre plus lisible",
    ("t4e::ui::Preferences", "Do you want greenbar on your reports?", ""):
        "Voulez-vous une bande verte sur vos rapports?",
    ("t4e::ui::Preferences", "Reports and laser forms may be viewed", ""):
        "Les rapports et les formulaires lasers peuvent",
    ("t4e::ui::Preferences", "on your monitor before printing.", ""):
        "être visualisés sur votre écran avant l'impression.",
    ("t4e::ui::Preferences", "You can turn the preview off.", ""):
        "Vous pouvez désactiver cette prévisualisation.",
    ("t4e::ui::Preferences", "Always preview forms", ""): "Toujours prévisualiser les formulaires?",
    ("t4e::ui::Preferences", "Always preview reports", ""): "Toujours prévisualiser les rapports?",
    ("t4e::ui::Preferences", "The preferences could not be saved in the settings file|%1.", ""):
        "Les préférences n'ont pu être enregistrées dans le fichier de configuration|%1.",
    ("t4e::ui::UpdateOperator", "Adding An Operator", ""): "Ajouter un opérateur",
    ("t4e::ui::UpdateOperator", "Changing Operator Data", ""): "Modification des données d'opérateur",
    ("t4e::ui::UpdateOperator", "&Operator", ""): "&Opérateur",
    ("t4e::ui::UpdateOperator", "Certification title", ""): "Titre d'attestation",
    ("t4e::ui::UpdateOperator", "&Contact", ""): "&Liaison",
    ("t4e::ui::UpdateOperator", "Given name", ""): "Prénom",
    ("t4e::ui::UpdateOperator", "Surname", ""): "Nom de famille",
    (None, "Telephone", ""): "Téléphone",
    ("t4e::ui::UpdateOperator", "&OK", ""): "&OK",
    (None, "Cancel", ""): "&Annuler",
    ("t4e::ui::UpdateTransmitter", "Changing the Transmitter", ""): "Modification - données de transmetteur",
    ("t4e::ui::UpdateTransmitter", "Adding the Transmitter", ""): "Ajouter un transmetteur",
    ("t4e::ui::UpdateTransmitter", "  &General", ""): "  &General",
    ("t4e::ui::UpdateTransmitter", "   &Filing data", ""): "   &Données de remise",
    ("t4e::ui::UpdateTransmitter", "OK", ""): "OK",
    ("t4e::ui::UpdateTransmitter", "Organization", ""): "Société",
    ("t4e::ui::UpdateTransmitter", "Name", ""): "Nom",
    ("t4e::ui::UpdateTransmitter", "Address", ""): "Adresse",
    ("t4e::ui::UpdateTransmitter", "City", ""): "Ville",
    ("t4e::ui::UpdateTransmitter", "Province", ""): "Province",
    ("t4e::ui::UpdateTransmitter", "Postal Code", ""): "Code postal",
    ("t4e::ui::UpdateTransmitter", "Country", ""): "Pays",
    ("t4e::ui::UpdateTransmitter", "Contacts", ""): "Liaisons",
    ("t4e::ui::UpdateTransmitter", "Male", ""): "Male",
    ("t4e::ui::UpdateTransmitter", "Female", ""): "Female",
    ("t4e::ui::UpdateTransmitter", "Salutation", ""): "Salutation",
    ("t4e::ui::UpdateTransmitter", "Language", ""): "Langues",
    ("t4e::ui::UpdateTransmitter", "Fax", ""): "Télécopieur",
    ("t4e::ui::UpdateTransmitter", "E-Mail", ""): "Courriel",
    ("t4e::ui::UpdateTransmitter", "Technical", ""): "Technique",
    ("t4e::ui::UpdateTransmitter", "Extn", ""): "Poste",
    ("t4e::ui::UpdateTransmitter", "Accounting", ""): "Comptabilité",
    ("t4e::ui::UpdateTransmitter", "Federal", ""): "Fédéral",
    ("t4e::ui::UpdateTransmitter", "Number", ""): "Numéro",
    ("t4e::ui::UpdateTransmitter", "Data type", ""): "Type de données",
    ("t4e::ui::UpdateTransmitter", "Transmitter type", ""): "Transmetteur",
    ("t4e::ui::UpdateTransmitter", "RL1 serial numbers", ""): "Numéro de Série RL1",
    ("t4e::ui::UpdateTransmitter", "Laser", ""): "Laser",
    ("t4e::ui::UpdateTransmitter", "Internet", ""): "Internet",
    ("t4e::ui::UpdateTransmitter", "Certification", ""): "Certification",
    ("t4e::ui::UpdateTransmitter", "Quebec", ""): "Québec",
    ("t4e::ui::UpdateTransmitter", "Enterprise number", ""): "Numéro d'entreprise du Québec",
    ("t4e::ui::UpdateTransmitter", "Identifier", ""): "Numéro d'identification",
    ("t4e::ui::UpdateTransmitter", "Relevé source", ""): "Provenance du relevé",
}


def french(context, source, comment):
    for key in ((context, source, comment), (None, source, comment)):
        if key in FRENCH:
            return FRENCH[key]
    return None


def run_lupdate():
    files = []
    for name in WINDOW_FILES:
        files += sorted(glob.glob(os.path.join(ROOT, "src", "maintenance", "ui", name + ".*")))
    subprocess.run(["/usr/lib/qt6/bin/lupdate", "-I", os.path.join(ROOT, "src"), "-no-obsolete", *files,
                    "-ts", TS], check=True)


def main():
    run_lupdate()
    text = open(TS, encoding="utf-8").read()
    missing = []

    def fill_context(m):
        block = m.group(0)
        context = unescape(re.search(r"<name>(.*?)</name>", block).group(1))
        if context not in OUR_CONTEXTS:
            return block

        def fill_message(mm):
            msg = mm.group(0)
            source = unescape(re.search(r"<source>(.*?)</source>", msg, re.S).group(1))
            c = re.search(r"<comment>(.*?)</comment>", msg, re.S)
            comment = unescape(c.group(1)) if c else ""
            fr = french(context, source, comment)
            if fr is None:
                missing.append(f"{context}: {source!r} ({comment})")
                return msg
            return re.sub(r"<translation[^>]*>.*?</translation>|<translation[^>]*/>",
                          "<translation>" + escape(fr, quote=False) + "</translation>", msg, flags=re.S)

        return re.sub(r"<message>.*?</message>", fill_message, block, flags=re.S)

    text = re.sub(r"<context>.*?</context>", fill_context, text, flags=re.S)
    open(TS, "w", encoding="utf-8").write(text)
    if missing:
        sys.exit("no French for:\n  " + "\n  ".join(missing))


if __name__ == "__main__":
    main()
