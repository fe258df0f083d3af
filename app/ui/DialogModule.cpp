// The dialog module's entry: the Qt application and the line-set dialog of a started form.
// The executable loads this module only for the dialog run, so a drawing run loads no Qt.
#include <QApplication>
#include <QIcon>
#include <QtGlobal>
#include <cstdlib>

#include "DialogLayout.h"
#include "LineSetWindow.h"

namespace {

/// The toolkit's messages while it starts. The executable has checked the display, but the
/// toolkit may still fail (a server that refuses this program, a platform plugin that cannot
/// load) and would then abort the process: a fatal message ends the run quietly instead, as a
/// run without a display ends. Nothing has been shown or changed at that point.
void QuietStart(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) std::_Exit(0);
}

/// Runs the dialog on form until the window closes; returns the dialog's result.
int RunDialog(TForm1& form) {
  // QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char arg0[] = "tesuri";
  static char* argv[] = {arg0, nullptr};
  const QtMessageHandler previous = qInstallMessageHandler(QuietStart);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  QApplication::setApplicationDisplayName(QString::fromUtf16(DialogLayout::Caption));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/TesuriIcon.png")));
  TForm1Dialog dialog(form);
  TForm1Window window(dialog);
  window.show();
  return window.exec();
}

}  // namespace

/// Runs the line-set dialog on the TForm1 at form, whose start-up is done; 0 after the window
/// closed, -1 without a form or when the dialog failed to run.
extern "C" Q_DECL_EXPORT int TesuriDialogMain(void* form) {
  if (form == nullptr) return -1;
  try {
    RunDialog(*static_cast<TForm1*>(form));
    return 0;
  } catch (...) {
    return -1;
  }
}
