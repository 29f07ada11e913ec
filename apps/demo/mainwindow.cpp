#include "demowindows.h"

#include <QIcon>
#include <QMainWindow>
#include <QPlainTextEdit>

// The host's main window: for now the start-up lines of the library.
static QWidget *createMainWindow()
{
    auto *window = new QMainWindow;
    window->setObjectName("qzordemoMain");
    window->setWindowTitle(QObject::tr("qzorext example host"));
    window->setWindowIcon(QIcon(":/images/zor_app.svg"));
    auto *log = new QPlainTextEdit(window);
    log->setObjectName("startupLog");
    log->setReadOnly(true);
    log->appendPlainText(QObject::tr("qzorext example host started"));
    window->setCentralWidget(log);
    window->resize(900, 600);
    return window;
}

QZOR_DEMO_WINDOW("main", QObject::tr("Main window"), createMainWindow);
