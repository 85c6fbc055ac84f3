#include <QCoreApplication>
#include <cstdio>

// t4e-cli: the batch companion.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::puts("usage: t4e-cli [--workdir DIR] [--datadir DIR] COMMAND ...");
  return argc > 1 ? 2 : 0;
}
