#include <gtest/gtest.h>

#include <QDir>

#include "records/data_directory.h"
#include "records/file_messages.h"
#include "records/records_context.h"
#include "shell/globals.h"
#include "shell/records_context.h"
#include "test_support.h"

using namespace t4e;

namespace {

// A context of a program other than the shell: everything the records layer reads
// and changes is kept here.
class HandedContext : public RecordsContext {
 public:
  DataPlaces placesNow;
  QString stored;
  bool payerForgotten = false;
  int lang = 1;

  DataPlaces places() const override { return placesNow; }
  void setPlaces(const DataPlaces& p, bool forgetPayer) override {
    placesNow = p;
    payerForgotten = payerForgotten || forgetPayer;
  }
  QString storedDataPath() const override { return stored; }
  bool storeDataPath(const QString& dir) override {
    stored = dir;
    return true;
  }
  int language() const override { return lang; }
};

// Hands the records layer back to the shell when the test ends, passed or not.
struct BackToTheShell {
  ~BackToTheShell() { handRecordsTheShell(); }
};

}  // namespace

TEST(RecordsContext, TheDataDirectoryAndMessagesFollowTheContextHandedIn) {
  ScratchDir dir;
  globals().update([](GlobalValues& g) { g.dataPath = "/shell/data/"; g.language = 0; });
  HandedContext context;
  context.stored = "/srv/office";
  BackToTheShell restore;
  setRecordsContext(&context);

  ASSERT_TRUE(resolveDataDirectory());
  EXPECT_EQ(context.placesNow.startDir, QDir::currentPath() + "/");
  EXPECT_EQ(context.placesNow.dataPath, "/srv/office/");
  EXPECT_EQ(context.placesNow.fileParent, "/srv/office/T4EP120.TPS");
  EXPECT_EQ(context.placesNow.fileChild, "/srv/office/T4EC120.TPS");
  EXPECT_EQ(context.stored, "/srv/office/");
  EXPECT_TRUE(isFrench(-1));
  EXPECT_EQ(dataDirectoryStatusText(), QString::fromUtf8("Répertoire = /srv/office"));

  EXPECT_FALSE(context.payerForgotten);
  ASSERT_TRUE(changeDataDirectory("/srv/other"));
  EXPECT_TRUE(context.payerForgotten);
  EXPECT_EQ(context.placesNow.dataPath, "/srv/other/");
  EXPECT_EQ(context.stored, "/srv/other/");

  // The shell's globals were not the records layer's business meanwhile.
  EXPECT_EQ(G().dataPath, "/shell/data/");
  EXPECT_EQ(G().language, 0);
}
