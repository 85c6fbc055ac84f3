// The ctest fixture that starts one PostgreSQL server for every test program and
// stops it after the last: pg_test_server start|stop POINTER_FILE.
#include <QCoreApplication>
#include <cstdio>

#include "pg_server.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3 || (args[1] != "start" && args[1] != "stop")) {
    std::fprintf(stderr, "usage: pg_test_server start|stop POINTER_FILE\n");
    return 2;
  }
  return args[1] == "start" ? PgTestServer::fixtureStart(args[2]) : PgTestServer::fixtureStop(args[2]);
}
