#include <QApplication>
#include <QMainWindow>

// Entry point of the desktop program.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("T4E - 2012");
  frame.resize(900, 640);
  frame.show();
  return app.exec();
}
