#pragma once
#include <QString>
#include <memory>

// A PostgreSQL server of the tests' own: initdb and pg_ctl in a temporary folder,
// run as the unprivileged user "postgres" when the tests run as root (the server
// refuses root), listening only on a private socket folder, stopped at the end,
// also when a test fails or the test program dies (a watcher stops it then).
//
// The test programs share one server when `ctest` has started it (the test
// pg_server_start writes its folder into PG_SERVER_POINTER); a test program run
// alone starts one for itself.
class PgTestServer {
 public:
  // The shared server, or null when none can run here (skipReason() says why).
  static PgTestServer* shared();
  static QString skipReason();

  // A server of the caller's own, for tests that stop and start it.
  static std::unique_ptr<PgTestServer> startPrivate(QString* problem);

  ~PgTestServer();

  // postgresql://t4e@/office?host=SOCKETDIR&port=PORT: the superuser t4e.
  QString uri() const;
  // The same server as another user.
  QString uriAs(const QString& user) const;
  // A new office schema with the program's tables: the location text (no "/").
  QString newLocation();
  // Runs SQL as the superuser; false with the server's text in *error.
  bool exec(const QString& sql, QString* error = nullptr) const;

  bool stop();
  bool start();

  // The user whose password is "right" (the others are trusted): for the test of
  // a refused password.
  static constexpr const char* kPasswordUser = "t4e_pwcheck";

  // For the ctest fixture: start in a new folder and tell where; stop a server
  // started so.
  static int fixtureStart(const QString& pointerFile);
  static int fixtureStop(const QString& pointerFile);

 private:
  PgTestServer() = default;
  bool init(QString* problem, long watchPid);
  bool attach(const QString& dir);
  bool runAsServerUser(const QStringList& command, QString* output) const;

  QString dir_;
  QString bin_;
  int port_ = 0;
  bool owner_ = false;  // this process started it and stops it
  int schemas_ = 0;
};

// Sets the globals of a test to a fresh office on the shared server: G:DataPath,
// G:FileParent and G:FileChild. Returns the location, empty when there is none.
QString useFreshServerOffice();

// The engines that engine-independent tests run on, from one table of cases:
//   INSTANTIATE_TEST_SUITE_P(Engines, SomeTest, T4E_BOTH_ENGINES);
enum class TestEngine { Folder, Server };
#define T4E_BOTH_ENGINES                                                     \
  ::testing::Values(TestEngine::Folder, TestEngine::Server),                 \
      [](const auto& info) {                                                 \
        return std::string(info.param == TestEngine::Folder ? "Folder" : "Server"); \
      }
// Puts the test's payer and recipient files on the engine: the scratch folder as
// it is, or a fresh office on the server. False when no server can run here.
bool useEngine(TestEngine engine);

// In a test: names the shared server `server`, or skips the test (saying why) when
// no server can run here.
#define NEED_SERVER(server)                      \
  PgTestServer* server = PgTestServer::shared(); \
  if (!server) GTEST_SKIP() << PgTestServer::skipReason().toStdString()
