/*
 * Checks the rules that fill, complete and describe a payer record, for the most part on plain
 * Payer values without a data file. Settings flow into a new payer, completion judges its address
 * and refreshes its country, and the later cases turn its fields into address lines and status
 * texts. The last case works on the global values behind G() instead, so it runs inside a
 * ScratchDir and clears the current payer it has set.
 */
#include <gtest/gtest.h>

#include "maintenance/payer_rules.h"
#include "test_support.h"

using namespace t4e;

TEST(NewPayer, RecordDefaultsThenTheSettings) {
  GlobalValues g;
  g.defaultProv = "NY";
  g.defaultProvPDL = 140;
  g.defaultCountry = "USA";
  g.defaultCountryPDL = 1;
  const Payer p = newPayer(g);
  EXPECT_EQ(p.SLIPPROV.str(), "NY");
  EXPECT_EQ(p.PDL_SLIPPROV, 140);
  EXPECT_EQ(p.SLIPCOUNTRY_CODE.str(), "USA");
  EXPECT_EQ(p.PDL_SLIPCOUNTRY, 1);
  EXPECT_EQ(p.YEAR.str(), "2012");
  EXPECT_TRUE(p.DATAORGAMCXL.isBlank());
  EXPECT_EQ(p.FILINGMETHOD.str(), "1");
  EXPECT_EQ(p.SUMMARYTYPE.str(), "0");
  EXPECT_EQ(p.T1013_CONSENT.str(), "2");
  EXPECT_EQ(p.CONTACTDEFAULT, 1);
  EXPECT_EQ(p.CERTIFYDATE, 1);
  EXPECT_EQ(p.CERTIFYDEFAULT, 1);
}

TEST(CompletePayer, CountryRefreshedWhetherOrNotTheAddressPasses) {
  Payer p;
  p.SLIPPROV = "ZZ";
  p.SLIPCOUNTRY_CODE = "USA";
  // CAN is written to the record although the verdict fails, so a changed country is no sign that
  // the address passed.
  AddressVerdict v = completePayer(p, "CAN", 4, 0);
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.text, "Mismatched province and country");
  EXPECT_EQ(p.SLIPCOUNTRY_CODE.str(), "CAN");
  p.SLIPCOUNTRY_CODE = "GBR";
  EXPECT_TRUE(completePayer(p, "GBR", 80, 0).ok);
  EXPECT_EQ(p.PDL_SLIPCOUNTRY, 80);
}

TEST(AddressBlock, LinesFollowWhatIsFilled) {
  Payer p;
  p.SLIPNAME_01 = "Acme Ltd";
  p.SLIPCITY = "Regina";
  p.SLIPPROV = "SK";
  p.SLIPPCODE = "S4P 3Y2";
  // Empty parts close up: without a second name or a street, the city line moves up to index 1 and
  // blanks pad the list to five. A payer in SK shows no country, although one is passed in.
  EXPECT_EQ(payerAddressBlock(p, "Canada"), QStringList({"Acme Ltd", "Regina  SK  S4P 3Y2", "", "", ""}));

  p.SLIPNAME_02 = "Payroll";
  p.SLIPADDR_01 = "1 First Ave";
  p.SLIPADDR_02 = "Suite 5";
  EXPECT_EQ(payerAddressBlock(p, "Canada")[4], "Regina  SK  S4P 3Y2");

  p.SLIPPROV = "ZZ";
  // ZZ drops the province and postal code. Two names and two streets already take indexes 0 to 3,
  // so the country shares the last line with the city; with one name fewer it gets a line of its
  // own.
  EXPECT_EQ(payerAddressBlock(p, "France")[4], "Regina  France");
  p.SLIPNAME_02 = QString();
  EXPECT_EQ(payerAddressBlock(p, "France"),
            QStringList({"Acme Ltd", "1 First Ave", "Suite 5", "Regina", "France"}));
}

TEST(DataType, ColumnAndStatusTexts) {
  EXPECT_EQ(payerDataTypeText("1"), "Original");
  // A blank type counts as an original.
  EXPECT_EQ(payerDataTypeText(""), "Original");
  EXPECT_EQ(payerDataTypeText("2"), "Amended");
  EXPECT_EQ(payerDataTypeText("3"), "Cancelled");
  EXPECT_EQ(payerTypeStatusText(""), "Type = Original");
  EXPECT_EQ(payerTypeStatusText("2"), "Type = AMENDED");
  EXPECT_EQ(payerTypeStatusText("3"), "Type = CANCELLED");
  EXPECT_EQ(payerStatusText("Acme"), "Payer = Acme");
}

TEST(CurrentPayer, SetAndCleared) {
  ScratchDir dir;
  Payer p;
  p.AUTOINC = 7;
  p.SLIPNAME_01 = "Acme Ltd";
  makeCurrentPayer(p);
  EXPECT_EQ(G().currentPayer, 7);
  EXPECT_EQ(G().currentPayerName, "Acme Ltd");
  clearCurrentPayer();
  EXPECT_EQ(G().currentPayer, 0);
  EXPECT_TRUE(G().currentPayerName.isEmpty());
}
