// RptAuditT4E: for each payer tagged for job 2, the detail lines of its recipients
// that get a slip with the totals line, then a totals page: name and address,
// business number, contact, counts, the box totals, the remittances and the
// balance. Each payer starts on a new page.
#include "maintenance/operator_rules.h"
#include "printing/payer_header.h"
#include "printing/report_reading.h"
#include "reports/amount_columns.h"
#include "reports/audit_totals.h"
#include "reports/control_reports.h"
#include "reports/report_rows.h"
#include "selection/job_codes.h"
#include "shell/formats.h"

namespace t4e::reports {

namespace {

using namespace report;

constexpr int kLabelX = 10, kValueX = 2400, kAmountRight = 6000, kAmountWidth = 2000;
constexpr int kBoxX = 7300, kBoxWidth = 500;
constexpr int kRow = 190;

struct Caption {
  const char* en1;
  const char* en2;
  const char* fr1;
  const char* fr2;
};
// Boxes 14, 15, 17, 20, 22 and 26 of the T4E slip.
constexpr Caption kDetailHeads[kAmountColumns] = {
    {"Total", "Benefits", "Total des", "prestations"},     {"Regular", "Benefits", "Prestations", "régulières"},
    {"Employment", "Benefits", "Prestations", "d'emploi"}, {"Tuition", "Taxable", "Frais de scol.", "imposables"},
    {"", "Income Tax", "", "Impôt retenu"},                {"Repaid", "Overpayment", "Trop-payé", "remboursé"},
};

// Column i takes heading i, and auditAmounts writes its six values in the same order, so a change
// to the order of one has to be made in the other as well.
AmountColumns detailColumns(const ReportContext& c) {
  AmountColumns columns;
  for (int i = 0; i < kAmountColumns; ++i)
    columns.push_back({i, c.text(kDetailHeads[i].en1, kDetailHeads[i].fr1), c.text(kDetailHeads[i].en2, kDetailHeads[i].fr2)});
  return columns;
}

QString detailsTitle(const ReportContext& c) {
  return c.text("T4E Audit Report - Details", "Vérification des T4E - Détails");
}
QString totalsTitle(const ReportContext& c) {
  return c.text("T4E Audit Report - Totals", "Vérification des T4E - Totaux");
}

ReportLayout auditLayout(const ReportContext& c, const AmountColumns& columns) {
  ReportLayout l = payerReportLayout("RptAuditT4E", c, detailsTitle(c));
  l.pageHeader.setVisible("dataType", false);
  addColumnHeads(l.pageHeader, c, columns);
  return l;
}

// One line of the totals page: label, value (right-aligned) and box number.
void addRow(Band& b, int y, const QString& label, const QString& value, const QString& box, bool bold = false) {
  const FontSpec font{"Arial", 9, bold};
  b.add(textItem({}, kLabelX, y, kAmountRight - kAmountWidth - kLabelX - 40, label).withFont(font));
  b.add(textItem("value: " + label, kAmountRight - kAmountWidth, y, kAmountWidth, value, Align::Right)
            .withFont(font)
            .asNumber());
  if (!box.isEmpty()) b.add(textItem({}, kBoxX, y, kBoxWidth, box, Align::Center).withFont(font));
}

struct Contact {
  QString name, telephone, extension;
};

// With CONTACTDEFAULT at 0 the payer's own fields are used, otherwise the record of the given
// user, for which no extension is filled in. When the users file does not open or the record
// cannot be fetched, the contact comes back empty and the page prints blank values rather than
// stopping.
Contact contactOf(const Payer& p, Session& session, int32_t user) {
  if (p.CONTACTDEFAULT == 0)
    return {p.CONTACTNAME.str(), formatTelephone(p.CONTACTPHONE.scaled), formatWholeBlankZero(p.CONTACTPHONEEXTN.scaled)};
  File<User> users(session, kUsersFile);
  if (!users.open().ok() || !users.fetchByAutoNumber(user).ok()) return {};
  return {operatorContact(users.rec).name, formatTelephone(users->CONTACTPHONE.scaled), {}};
}

// Builds the page from top to bottom with y as a running position, so a block added or removed
// moves everything below it. auditAddressLines pads its list to six lines, which keeps the later
// blocks at the same height for each payer: business number at 1430, contact from 1810, balance at
// 4995.
Band totalsPage(const ReportContext& c, const Payer& p, const AuditTotals& t, const QStringList& address,
                const Contact& contact) {
  const FontSpec font{"Arial", 9};
  Band b(6200);
  int y = 100;
  b.add(textItem({}, kLabelX, y, 0, c.text("Name & Address", "Nom et adresse")).withFont(font));
  for (const QString& line : address) {
    b.add(textItem({}, kValueX, y, 4000, line).withFont(font));
    y += kRow;
  }
  y += kRow;
  b.add(textItem({}, kLabelX, y, 0, c.text("Business number", "Numéro d'entreprise")).withFont(font));
  b.add(textItem({}, kValueX, y, 2000, formatBusinessNumber(p.BUSNUMPD7A.scaled)).withFont(font));
  y += 2 * kRow;
  const QString boxLabel = c.text("Box", "Case");
  // Drawn one row up, in the blank row above the contact lines, so that it heads the box numbers
  // 76 and 78.
  b.add(textItem({}, kBoxX, y - kRow, kBoxWidth, boxLabel, Align::Center).withFont({"Arial", 9, true}));
  const QString contactLabels[3] = {c.text("Contact name", "Personne-ressource"), c.text("Telephone", "Téléphone"),
                                    c.text("Extension", "Poste")};
  const QString contactValues[3] = {contact.name, contact.telephone, contact.extension};
  const char* contactBoxes[3] = {"76", "78", ""};
  for (int i = 0; i < 3; ++i) {
    b.add(textItem({}, kLabelX, y, 0, contactLabels[i]).withFont(font));
    b.add(textItem({}, kValueX, y, 3000, contactValues[i]).withFont(font));
    if (*contactBoxes[i]) b.add(textItem({}, kBoxX, y, kBoxWidth, contactBoxes[i], Align::Center).withFont(font));
    y += kRow;
  }
  y += kRow;
  b.add(hLine(kLabelX, y, 7980));
  y += kRow / 2;
  b.add(textItem({}, kBoxX, y, kBoxWidth, boxLabel, Align::Center).withFont({"Arial", 9, true}));
  y += kRow;
  // Gives only the label and box; the amount printed at the foot is the exact balance, even when
  // it is small enough to be labelled a difference.
  const BalanceLine balance = balanceLine(t.balance(p), c.language);
  struct Row {
    QString label, value, box;
  };
  const Row counts[] = {
      {c.text("Number of slips filed", "Nombre de feuillets produits"), formatAmount(t.slips, 0), "88"},
      {c.text("Number of addresses in USA", "Nombre d'adresses aux États-Unis"), formatAmount(t.usa, 0), {}},
  };
  for (const Row& r : counts) {
    addRow(b, y, r.label, r.value, r.box);
    y += kRow;
  }
  y += kRow;
  // Box 22 is not in this group: it is printed next, directly above the remittances, so that the
  // last three figures read as a subtraction. Income tax of 500.00 less remittances of 450.00
  // gives 50.00, a balance due.
  const Row benefits[] = {
      {c.text("Total benefits paid", "Total des prestations versées"), amountText(t.box14), "14"},
      {c.text("Regular benefits", "Prestations régulières"), amountText(t.box15), "15"},
      {c.text("Employment benefits", "Prestations d'emploi"), amountText(t.box17), "17"},
      {c.text("Tuition - taxable", "Aide aux études imposable"), amountText(t.box20), "20"},
      {c.text("Overpayment repaid", "Trop-payé remboursé"), amountText(t.box26), "26"},
  };
  for (const Row& r : benefits) {
    addRow(b, y, r.label, r.value, r.box);
    y += kRow;
  }
  y += kRow;
  addRow(b, y, c.text("Income tax deducted", "Impôt sur le revenu retenu"), amountText(t.box22), "22");
  y += kRow;
  addRow(b, y, c.text("Remittances", "Versements"), amountText(p.REMITTANCE_T4.scaled), "82");
  y += kRow;
  b.add(hLine(kAmountRight - kAmountWidth, y, kAmountWidth));
  y += 50;
  addRow(b, y, balance.label, amountText(t.balance(p)), balance.box, true);
  // Replaces the starting height of 6200 by the room used: with six address lines the balance is
  // at 4995 and the band becomes 5375 high.
  b.setHeight(y + 2 * kRow);
  return b;
}

}  // namespace

// Handles one payer at a time: detail lines as the recipients are read, then the totals band, then
// the totals page. The layout is given to the pass once and its page header is changed between
// pages, so the order of breakPage, header changes and print matters. A payer without a slip
// starts no page.
ReportEnding RptAuditT4E(Session& session, const ReportContext& c, Canvas& canvas, const Progress& progress) {
  const AmountColumns columns = detailColumns(c);
  ReportLayout layout = auditLayout(c, columns);
  ReportPass pass(layout, canvas, c, progress);
  pass.useFileLayerMessages();
  TaggedPayerReading reading(session, pass, job::AuditReport);
  CountryNames countries(session);
  Band line = amountLine(columns);
  if (reading.open()) {
    while (reading.nextPayer()) {
      const Payer& p = reading.payer();
      // Two sets of sums run side by side: totals by box for the totals page, sums by column index
      // for the band under the details. Both start at zero for each payer.
      AuditTotals totals;
      AmountTotals sums = {};
      reading.startRecipients(false);
      while (reading.nextRecipient()) {
        const Employee& e = reading.recipient();
        if (e.PRINT_T4E == 0) continue;
        if (totals.slips == 0) {  // the payer's first line: its own page, its own header
          pass.run().breakPage();
          setPayerHeader(layout.pageHeader, p, c);
        }
        // Comes after the first-line test, which needs slips still at 0, and before the shading
        // below, which therefore marks the payer's 4th, 8th and 12th lines and so on.
        totals.add(e);
        AmountTotals amounts;
        auditAmounts(e, amounts);
        for (int i = 0; i < kAmountColumns; ++i) sums[i] += amounts[i];
        setAmountLine(line, e.USER_ID.str(), e.NAME_01.str(), columns, amounts, c.greenBar && totals.slips % 4 == 0);
        pass.run().print(line);
      }
      // After a stop the sums may cover only part of the payer's recipients, so neither the totals
      // band nor the totals page is printed.
      if (totals.slips == 0 || pass.stopped()) continue;
      pass.run().print(amountTotals(columns, sums, layout.font));
      // The totals page, under its own title and without the column heads.
      pass.run().breakPage();
      // Set after breakPage but before the print that draws the new page's header. Both changes
      // are undone below, since the same header serves the next payer's detail pages.
      layout.pageHeader.setText("title", totalsTitle(c));
      showColumnHeads(layout.pageHeader, false);
      const QStringList address = auditAddressLines(p, countries(p.PDL_SLIPCOUNTRY).left(35));
      pass.run().print(totalsPage(c, p, totals, address, contactOf(p, session, c.user)));
      // The header of the page begun is drawn: the next payer's pages are details again.
      layout.pageHeader.setText("title", detailsTitle(c));
      showColumnHeads(layout.pageHeader, true);
    }
  }
  return pass.finish();
}

}  // namespace t4e::reports
