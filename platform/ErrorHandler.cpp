#include "platform/ErrorHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <utility>

namespace jorvane::platform {
namespace {

ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

void Show(const QString& text) {
  // A grab would keep the box from getting the mouse.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QString title = QStringLiteral("Jorvane");
  if (const ErrorPresenter& presenter = Presenter()) {
    presenter(title, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void HandleError(const std::exception& error) {
  if (dynamic_cast<const SilentAbort*>(&error) != nullptr) return;
  Show(ErrorBoxText(QString::fromUtf8(error.what())));
}

void HandleUnknownError() { Show(ErrorBoxText(QStringLiteral("Unknown error"))); }

void ShowFailure(const QString& text) { Show(text); }

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

}  // namespace jorvane::platform
