#pragma once

#include "qzorext_export.h"

#include <QApplication>
#include <QStringList>

// The Qt application of a host. createQApp creates it (once, counted) and initialises it;
// every createQApp is matched by a destroyQApp, and the last one deletes what this library
// created. A host that makes its own application calls setGlobalQtApplicationAttributes
// before it and initQApp after it.
QZOREXT_EXPORT void createQApp(int &argc, char **argv, bool gui = true);
QZOREXT_EXPORT void destroyQApp();
// Message handler, translations, the light or dark style (gui only) and the window icon;
// runs once per application object.
QZOREXT_EXPORT void initQApp(bool gui);

QZOREXT_EXPORT void setZorQtConfEnvVariable();
QZOREXT_EXPORT void unsetZorQtConfEnvVariable();
QZOREXT_EXPORT void setGlobalQtApplicationAttributes();
QZOREXT_EXPORT void initLocalization();
QZOREXT_EXPORT void initAppSpecificLocalization(const QString &appName);

// true when argument is "/name", "-name" or "--name" (case-sensitive).
QZOREXT_EXPORT bool QZORFindArgument(const QString &name, const QString &argument);
// Removes every such form of name from arguments; true when any was removed.
QZOREXT_EXPORT bool QZORFindArguments(const QString &name, QStringList &arguments, Qt::CaseSensitivity cs);

// An application whose event handlers may throw: a standard exception becomes a critical Qt
// message and the event counts as not handled.
class QZOREXT_EXPORT QZORApplication : public QApplication
{
    Q_OBJECT

public:
    QZORApplication(int &argc, char **argv);
    QZORApplication(int &argc, char **argv, bool flags);

    bool notify(QObject *receiver, QEvent *event) override;
};
