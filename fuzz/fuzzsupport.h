#pragma once

// What the harnesses share: a check that fails aborts, which libFuzzer reports as a crash with
// its input, and the application object the code under test needs, made once per process.

#include <QByteArray>
#include <QCoreApplication>

#include <cstdlib>
#include <type_traits>

namespace qzorfuzz {

inline void require(bool ok)
{
    if (!ok)
        std::abort();
}

// Makes the application object once, named after the harness. App is QCoreApplication,
// QGuiApplication or QApplication; the GUI ones run on the offscreen platform. The object lives
// as long as the process.
template <class App>
void ensureApplication(const char *name)
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static QByteArray program(name);
    static char *argv[] = {program.data(), nullptr};
    if (!std::is_same<App, QCoreApplication>::value)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new App(argc, argv);
}

} // namespace qzorfuzz
