#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "records/records.h"
#include "test_support.h"

// The same seed gives the same data with every compiler: no value depends on the
// order in which one compiler evaluates the parts of an expression. The digest was
// taken once; a build whose seeding draws its random numbers in another order
// gives another.
using namespace t4e;

namespace {

// Every field of every record, as text, in file order.
QByteArray seededText() {
  ScratchDir dir;
  SeedOptions o;
  o.payers = 3;
  o.recipientsPerPayer = 4;
  o.seed = 1;
  SeedResult r;
  EXPECT_TRUE(seedData(o, &r).ok());
  QByteArray text;
  Session s;
  File<Payer> payers(s, payerFileName);
  File<Employee> recipients(s, recipientFileName);
  EXPECT_TRUE(payers.open().ok());
  EXPECT_TRUE(recipients.open().ok());
  auto dump = [&](FileBase& f) {
    f.setOrder(f.layout().primaryKey());
    while (f.next().ok())
      for (const FieldDesc& d : f.layout().fields) text += field::display(d, f.buffer()).toUtf8() + '|';
  };
  dump(payers);
  dump(recipients);
  return text;
}

}  // namespace

TEST(SeedGolden, SeedOneGivesTheSameDataEverywhere) {
  const QByteArray text = seededText();
  EXPECT_EQ(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().toStdString(), "e590f6877dc9821bc36e895b1987d3e8624c2baedc251dcd8197a542a76bc98b")
      << text.left(600).toStdString();
}
