// The code editor's Python script run on the bundled sample store through the library's
// embedded Python: the task manager runs it on a Python thread, so the window stays live while
// it runs, and what it printed, or the traceback of what it raised, is shown as plain text.
// The host's own Python module (zordemoscript, a resource of the host) runs the script and
// stops it on request; the library queues and delivers, and has no cancellation of its own.
#include "demowindows.h"

#include "core/python/qzorpython.h"
#include "core/python/qzorpythonmodule.h"
#include "editors/code/qzorcodeeditor.h"
#include "editors/code/qzorscintilla.h"
#include "editors/log/qzorlogfilewidget.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace {

const char kPython[] = "# Reads the sample store's catalogue of feature types and keeps the large ones\n"
                       "# (SAMPLE is the store's path, set by the host)\n"
                       "import pathlib\n"
                       "import sqlite3\n"
                       "\n"
                       "def large_types(store, minimum=10):\n"
                       "    \"\"\"Feature types of at least minimum features, with their extents.\"\"\"\n"
                       "    uri = pathlib.Path(store).as_uri() + '?mode=ro'\n"
                       "    with sqlite3.connect(uri, uri=True) as db:\n"
                       "        rows = db.execute('SELECT name, count, min_x, min_y, max_x, max_y'\n"
                       "                          ' FROM pvq_types ORDER BY type_id')\n"
                       "        for name, count, *extent in rows:\n"
                       "            if count >= minimum:  # skip the small ones\n"
                       "                yield name.decode(), count, extent\n"
                       "\n"
                       "for name, count, extent in large_types(SAMPLE):\n"
                       "    print('%s: %d features in %s' % (name, count, ', '.join('%g' % v for v in extent)))\n";

// The folder holding the host's Python module, written once from the host's resources and
// put on the interpreter's search path; empty when it cannot be written. GUI thread only.
QString scriptRunnerFolder(QZORPython &python)
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder) {
        auto made = std::make_unique<QTemporaryDir>();
        QFile source(QStringLiteral(":/demo/python/zordemoscript.py"));
        QFile copy(made->filePath(QStringLiteral("zordemoscript.py")));
        if (!made->isValid() || !source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)
            || copy.write(source.readAll()) < 0 || !copy.flush())
            return QString();
        folder = std::move(made);
        python.addPath(folder->path(), false);
    }
    return folder->path();
}

class PythonWindow : public QWidget
{
    Q_OBJECT

public:
    // In the application's current theme (the editor takes its colours when made).
    PythonWindow()
        : run_(new QPushButton(tr("Run"), this))
        , stop_(new QPushButton(tr("Stop"), this))
        , status_(new QLabel(this))
        , output_(new QZORLogFileWidget(QString()))
    {
        setObjectName(QStringLiteral("pythonWindow"));
        setWindowTitle(tr("Python on the sample"));
        auto *bar = new QWidget;
        editor_ = createDemoPythonEditor(bar, false);
        run_->setObjectName(QStringLiteral("runScript"));
        stop_->setObjectName(QStringLiteral("stopScript"));
        status_->setObjectName(QStringLiteral("scriptStatus"));
        output_->setObjectName(QStringLiteral("scriptOutput"));
        output_->disableForceShow();
        stop_->setEnabled(false);
        status_->setText(tr("Run reads %1 with the script above.").arg(QFileInfo(samplePath()).fileName()));
        connect(run_, &QPushButton::clicked, this, &PythonWindow::runScript);
        connect(stop_, &QPushButton::clicked, this, &PythonWindow::stopScript);

        auto *buttons = new QHBoxLayout;
        buttons->addWidget(run_);
        buttons->addWidget(stop_);
        buttons->addWidget(status_, 1);
        auto *outputPanel = new QWidget;
        auto *outputLayout = new QVBoxLayout(outputPanel);
        outputLayout->setContentsMargins(0, 0, 0, 0);
        outputLayout->addLayout(buttons);
        outputLayout->addWidget(demoTitledPanel(tr("Output"), output_), 1);
        auto *splitter = new QSplitter(Qt::Vertical, this);
        splitter->addWidget(demoTitledPanel(tr("Python script"), editor_, bar));
        splitter->addWidget(outputPanel);
        splitter->setSizes({400, 240});
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(splitter);
        resize(940, 700);

        if (demoRenderingScreenshots()) {
            // The picture shows the script's output: the screenshot run waits for it.
            setProperty("ready", false);
            QMetaObject::invokeMethod(this, &PythonWindow::runScript, Qt::QueuedConnection);
        }
    }

    ~PythonWindow() override
    {
        // The result of a running script is dropped with the module; the script itself ends.
        if (runner_ && !running_.isEmpty())
            runner_->execute(QStringLiteral("stop"), running_);
    }

private:
    static QString samplePath() { return QStringLiteral(QZOR_SAMPLE_STORE); }

    void runScript()
    {
        if (!running_.isEmpty())
            return;
        output_->clear();
        if (!runner_ && !openRunner()) {
            setProperty("ready", true);
            return;
        }
        const QString tag = QStringLiteral("run-%1").arg(++runs_);
        const QVariantMap arguments{
            {QStringLiteral("run"), tag},
            {QStringLiteral("script"), editor_->text()},
            {QStringLiteral("variables"), QVariantMap{{QStringLiteral("SAMPLE"), samplePath()}}}};
        if (runner_->spawn(QStringLiteral("run"), arguments, tag) != QZORPythonModule::Queued) {
            fail(tr("The embedded Python has no task manager to run the script."));
            return;
        }
        running_ = tag;
        run_->setEnabled(false);
        stop_->setEnabled(true);
        showDemoStatus(status_, tr("Running..."), false);
    }

    void stopScript()
    {
        if (running_.isEmpty())
            return;
        if (runner_->execute(QStringLiteral("stop"), running_).toString() == QLatin1String("true"))
            showDemoStatus(status_, tr("Stopping..."), false);
        else
            showDemoStatus(status_, tr("This script cannot be stopped."), true);
    }

    bool openRunner()
    {
        const std::shared_ptr<QZORPython> python = QZORPython::instance();
        if (!python) {
            fail(tr("The embedded Python is not available, so the script cannot run."));
            return false;
        }
        if (scriptRunnerFolder(*python).isEmpty()) {
            fail(tr("The host's script runner could not be written to a temporary folder."));
            return false;
        }
        auto runner = QZORPythonModule::createInstance(QStringLiteral("zordemoscript.ScriptRunner"), QVariant());
        if (runner->status() == QZORPythonModule::Error) {
            fail(tr("The script runner did not start: %1").arg(runner->lastError()));
            return false;
        }
        connect(runner.get(), &QZORPythonModule::taskComplete, this, &PythonWindow::finished);
        runner_ = std::move(runner);
        return true;
    }

    void finished(const QVariant &result, const QString &tag)
    {
        if (tag != running_)
            return;
        running_.clear();
        run_->setEnabled(true);
        stop_->setEnabled(false);
        const QVariantMap map = result.toMap();
        // A failure of the runner itself, not of the script: the library's error keys.
        if (map.contains(QZORPythonModule::kTaskErrorMessage)) {
            const QString details = map.value(QZORPythonModule::kTaskErrorDetails).toString();
            fail(details.isEmpty() ? map.value(QZORPythonModule::kTaskErrorMessage).toString() : details);
            return;
        }
        appendOutput(map.value(QStringLiteral("Output")).toString(), QZORLogLevel::INFORM);
        const QString traceback = map.value(QStringLiteral("Traceback")).toString();
        appendOutput(traceback, QZORLogLevel::ERROR);
        output_->flush();
        if (map.value(QStringLiteral("Stopped")).toBool())
            showDemoStatus(status_, tr("Stopped."), true);
        else if (!traceback.isEmpty())
            showDemoStatus(status_, tr("The script failed: %1").arg(lastLine(traceback)), true);
        else
            showDemoStatus(status_, tr("Finished."), false);
        setProperty("ready", true);
    }

    void fail(const QString &text)
    {
        appendOutput(text, QZORLogLevel::ERROR);
        output_->flush();
        showDemoStatus(status_, lastLine(text), true);
        setProperty("ready", true);
    }

    void appendOutput(const QString &text, int level)
    {
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        for (const QString &line : qAsConst(lines))
            output_->log(line, QZORLogLevel(level));
    }

    static QString lastLine(const QString &text)
    {
        const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
        return lines.constLast().trimmed();
    }

    QZORCodeEditor *editor_ = nullptr;
    QPushButton *run_;
    QPushButton *stop_;
    QLabel *status_;
    QZORLogFileWidget *output_;
    std::shared_ptr<QZORPythonModule> runner_;
    QString running_; // the tag of the script running, empty when none runs
    int runs_ = 0;
};

} // namespace

QString demoPythonScript()
{
    return QString::fromUtf8(kPython);
}

QZORCodeEditor *createDemoPythonEditor(QWidget *bar, bool showSyntax)
{
    auto *editor = new QZORCodeEditor(QZORCodeEditor::Python);
    editor->setRememberTogglableActionStates(false);
    editor->populateToolbar(bar, showSyntax);
    editor->setText(demoPythonScript());
    // Read by people looking at the host, not typed in all day: a little larger than an editor's.
    QFont larger = editor->font();
    if (larger.pointSizeF() > 0) {
        larger.setPointSizeF(larger.pointSizeF() + 1.5);
        editor->setFont(larger);
    }
    // Scroll sideways only as far as the longest line, not Scintilla's fixed 2,000 pixels.
    editor->editor()->setScrollWidth(1);
    editor->editor()->setScrollWidthTracking(true);
    return editor;
}

QZOR_DEMO_THEMED_WINDOW(QStringLiteral("python"), QObject::tr("Python on the sample"), [] { return new PythonWindow; });

#include "pythonwindow.moc"
