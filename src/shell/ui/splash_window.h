#pragma once
#include <QTimer>
#include <QWidget>

// The window shown over the frame at start-up: product name, tax year, version.
// It closes on a click, after a few seconds, or when the frame starts a command,
// and says so once through closed().
namespace t4e::ui {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShowMs = 4000;
  explicit SplashWindow(QWidget* frame);

  void showOver(QWidget* frame);

 signals:
  void closed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Keeps the splash centred on the frame while the frame is placed, sized or maximised.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void centreOn(const QWidget* frame);

  QTimer timer_;
  bool told_ = false;
};

}  // namespace t4e::ui
