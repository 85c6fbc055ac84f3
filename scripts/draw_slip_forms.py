#!/usr/bin/env python3
"""Draws the T4E slip form pictures of resources/forms/: the bilingual 2012 slip in
its two-up and three-up arrangements, and the notes to the recipient in English and
in French. Units are thousandths of an inch. A slip is drawn in the coordinates of
the slip band: x from the page's left edge, y from the band's top; each picture
places its slips with a translation, so every data item of the band falls inside
its box. Run it again after a change: python3 scripts/draw_slip_forms.py"""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS = os.path.join(HERE, '..', 'resources', 'forms')

CAP = 42    # caption size
NUM = 60    # box number size
LINE = 'stroke="black" stroke-width="7" fill="none"'


def t(x, y, s, size=CAP, weight=None, anchor=None, style=None):
    a = f'<text x="{x}" y="{y}" font-size="{size}"'
    if weight: a += f' font-weight="{weight}"'
    if anchor: a += f' text-anchor="{anchor}"'
    if style: a += f' font-style="{style}"'
    return a + f'>{escape(s)}</text>'


def rect(x, y, w, h, extra=LINE):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" {extra}/>'


def box(x, y, w, h, number, english, french):
    """A data box: its number in a small tab, the English caption, the French one under it."""
    out = [rect(x, y, w, h)]
    tx = x + 20
    if number:
        out.append(rect(x, y, 110, 100, 'fill="#e6e6e6" stroke="black" stroke-width="5"'))
        out.append(t(x + 55, y + 75, number, NUM, 'bold', 'middle'))
        tx = x + 130
    out.append(t(tx, y + 45, english))
    out.append(t(tx, y + 92, french))
    return out


def slip():
    """One slip, band coordinates (x from the page's left edge)."""
    L, R = 520, 7990
    o = [rect(L, 0, R - L, 3180, 'fill="white" stroke="black" stroke-width="12"')]
    # Head: agency, title, protection.
    o.append('<rect x="560" y="50" width="45" height="100" fill="#d52b1e"/>')
    o.append('<rect x="705" y="50" width="45" height="100" fill="#d52b1e"/>')
    o.append('<path d="M655 58 L666 88 L684 80 L676 110 L694 105 L672 132 L659 132 L659 150 L651 150 L651 132 L638 132 L616 105 L634 110 L626 80 L644 88 Z" fill="#d52b1e"/>')
    o.append(t(790, 90, 'Canada Revenue', 48))
    o.append(t(790, 142, 'Agency', 48))
    o.append(t(1330, 90, 'Agence du revenu', 48))
    o.append(t(1330, 142, 'du Canada', 48))
    o.append(t(2250, 190, 'T4E', 170, 'bold'))
    o.append(t(2850, 115, 'Statement of Employment Insurance and Other Benefits', 68, 'bold'))
    o.append(t(2850, 195, "État des prestations d'assurance-emploi et autres prestations", 68, 'bold'))
    o.append(t(R - 40, 90, 'Protected B when completed', 40, anchor='end'))
    o.append(t(R - 40, 135, 'Protégé B une fois rempli', 40, anchor='end'))
    # First row: year and the benefit boxes (values at y 530).
    y, h = 330, 400
    o += box(560, y, 520, h, None, 'Year', 'Année')
    o += box(1100, y, 650, h, '07', 'Repayment rate', 'Taux de remboursement')
    o += box(1770, y, 1280, h, '14', 'Total benefits paid', 'Total des prestations versées')
    o += box(3070, y, 1210, h, '15', 'Regular and other benefits paid', 'Prestations régulières et autres')
    o += box(4300, y, 1190, h, '17', 'Employment benefits and support', "Prestations d'emploi et soutien")
    o += box(5510, y, 1190, h, '20', 'Taxable tuition assistance', 'Aide aux études imposable')
    o += box(6720, y, 1230, h, '21', 'Non-taxable tuition assistance', 'Aide aux études non imposable')
    # Second row: tax deducted and the SIN (values at y 1030).
    y = 830
    o += box(560, y, 1190, h, '22', 'Income tax deducted', 'Impôt sur le revenu retenu')
    o += box(1770, y, 1280, h, '23', 'Quebec income tax deducted', 'Impôt du Québec retenu')
    o += box(3070, y, 1530, h, '12', 'Social insurance number', "Numéro d'assurance sociale")
    # Other information: two columns of three box and amount pairs (values at 1120, 1287, 1447).
    ox, oy = 4650, 830
    o.append(rect(ox, oy, R - 40 - ox, 790))
    o.append(t(ox + 20, oy + 45, 'Other information (see the back)', CAP, 'bold'))
    o.append(t(ox + 20, oy + 92, 'Autres renseignements (lisez le verso)', CAP, 'bold'))
    for cx, code_w, amount_w in ((4700, 300, 1300), (6330, 390, 1230)):
        o.append(t(cx + 15, 1075, 'Box-Case', 36))
        o.append(t(cx + code_w + 15, 1075, 'Amount-Montant', 36))
        for ry in (1100, 1270, 1435):
            o.append(rect(cx, ry, code_w, 165, 'fill="#f2f2f2" stroke="black" stroke-width="5"'))
            o.append(rect(cx + code_w, ry, amount_w, 165, 'fill="none" stroke="black" stroke-width="5"'))
    # Recipient and payer.
    o.append(rect(560, 1700, 4040, 1300))
    o.append(t(580, 1760, "Recipient's name and address", CAP, 'bold'))
    o.append(t(580, 1810, 'Nom et adresse du bénéficiaire', CAP, 'bold'))
    o.append(t(580, 1870, '(last name, first name, initials) / (nom de famille, prénom, initiales)', 36, style='italic'))
    o.append(rect(4650, 1700, R - 40 - 4650, 1300))
    o.append(t(4670, 1760, 'Name and address of payer', CAP, 'bold'))
    o.append(t(4670, 1810, 'Nom et adresse du payeur', CAP, 'bold'))
    # Foot.
    o.append(t(580, 3120, 'T4E (12)', 50, 'bold'))
    o.append(t(4250, 3120, 'Keep this slip for your records  –  Conservez ce feuillet pour vos dossiers', 40, anchor='middle'))
    o.append(t(R - 40, 3120, 'Canada', 70, 'bold', 'end'))
    return o


def svg(width, height, body, comment):
    head = (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width / 1000}in" height="{height / 1000}in" '
            f'viewBox="0 0 {width} {height}" font-family="Arial">\n')
    return head + '\n'.join(body) + '\n</svg>\n'


def slips(path, left, count, pitch, width, height, comment):
    body = []
    for i in range(count):
        # The picture's corner is at page (left, 260); band i starts at 260 + i * pitch.
        body.append(f'<g transform="translate({-left},{i * pitch})">')
        body += slip()
        body.append('</g>')
    with open(os.path.join(FORMS, path), 'w', encoding='utf-8') as f:
        f.write(svg(width, height, body, comment))


NOTES = {
    'en': ('Notes to recipient', [
        ('14', 'Total benefits paid. Report this amount on line 119 of your return.'),
        ('15, 17', 'Regular and other benefits, and employment benefits and support measures, included in box 14.'),
        ('07', 'Repayment rate. If it is 30, you may have to repay part of your benefits; see line 422 of your return.'),
        ('20', 'Taxable tuition assistance. Report this amount on line 130 of your return.'),
        ('21', 'Non-taxable tuition assistance. Do not report it as income; it may entitle you to the education amount.'),
        ('22', 'Income tax deducted. Claim this amount on line 437 of your return.'),
        ('23', 'Quebec income tax deducted. Residents of Quebec claim it on their provincial return.'),
        ('18', 'Tax-exempt benefits of a status Indian. Do not report them as income.'),
        ('24', 'Non-resident tax deducted, if you were not a resident of Canada.'),
        ('26, 27', 'Overpayment repaid and reversal of income tax: amounts you repaid to the payer.'),
        ('30', 'Total repayment. You may deduct it on line 232 of your return.'),
        ('33', 'Amount repaid to the Consolidated Revenue Fund.'),
        ('36', 'Quebec parental insurance plan benefits (residents of Quebec).'),
    ], ['Attach one copy of this slip to your paper return; keep the other for your records.',
        'If you file electronically, keep both copies in case we ask to see them.',
        'For more information, see the General Income Tax and Benefit Guide.']),
    'fr': ('Notes au bénéficiaire', [
        ('14', 'Total des prestations versées. Déclarez ce montant à la ligne 119 de votre déclaration.'),
        ('15, 17', "Prestations régulières et autres, et prestations d'emploi et mesures de soutien, comprises dans la case 14."),
        ('07', "Taux de remboursement. S'il est de 30, vous devrez peut-être rembourser une partie de vos prestations (ligne 422)."),
        ('20', "Aide aux études imposable. Déclarez ce montant à la ligne 130 de votre déclaration."),
        ('21', "Aide aux études non imposable. Ne la déclarez pas; elle peut donner droit au montant relatif aux études."),
        ('22', "Impôt sur le revenu retenu. Demandez ce montant à la ligne 437 de votre déclaration."),
        ('23', "Impôt du Québec retenu. Les résidents du Québec le demandent dans leur déclaration provinciale."),
        ('18', "Prestations exonérées d'un Indien inscrit. Ne les déclarez pas comme revenu."),
        ('24', "Impôt des non-résidents retenu, si vous ne résidiez pas au Canada."),
        ('26, 27', "Paiement en trop remboursé et impôt annulé : montants que vous avez remboursés au payeur."),
        ('30', "Remboursement total. Vous pouvez le déduire à la ligne 232 de votre déclaration."),
        ('33', "Montant remboursé au Trésor."),
        ('36', "Prestations du Régime québécois d'assurance parentale (résidents du Québec)."),
    ], ["Joignez une copie de ce feuillet à votre déclaration papier; conservez l'autre pour vos dossiers.",
        'Si vous produisez par voie électronique, conservez les deux copies au cas où nous les demanderions.',
        "Pour plus de renseignements, consultez le Guide général d'impôt et de prestations."]),
}


def notes(path, language, width, height):
    title, boxes, closing = NOTES[language]
    o = [rect(10, 10, width - 20, height - 20, 'fill="white" stroke="black" stroke-width="10"')]
    o.append(t(width // 2, 190, title, 130, 'bold', 'middle'))
    y = 360
    for number, text in boxes:
        label = ('Box ' if language == 'en' else 'Case ') + number
        o.append(t(120, y, label, 72, 'bold'))
        o.append(t(900, y, text, 72))
        y += 175 if height > 3300 else 160
    y += 40
    for line in closing:
        o.append(t(120, y, line, 72, style='italic'))
        y += 130 if height > 3300 else 120
    with open(os.path.join(FORMS, path), 'w', encoding='utf-8') as f:
        f.write(svg(width, height, o, f'T4E notes to the recipient ({"English" if language == "en" else "French"}), '
                                      'printed under the two Employee copies.'))


if __name__ == '__main__':
    slips('T4ESlip14.svg', 500, 3, 3531, 7506, 10485, 'Three T4E slips (2012), bilingual, for the Payer, Office and Extra copies.')
    slips('T4ESlip23.svg', 300, 2, 3740, 7900, 6973, 'Two T4E slips (2012), bilingual, for the Employee copies.')
    notes('T4ESlip2E.svg', 'en', 7501, 3413)
    notes('T4ESlip2F.svg', 'fr', 7904, 3160)
