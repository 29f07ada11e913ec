// Usage statistics: the user's consent switch, the rows that the tracker keeps and would send,
// and an upload on request to the statistics service of the settings. Nothing is recorded,
// kept or sent while the switch is off.
#include "demowindows.h"

#include "services/usagestats/qzorsqlstatisticstracker.h"
#include "services/usagestats/qzorstatisticssubmitter.h"

#include <zorusagestats/qzorusagestatsconsent.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The intro text and the row view both use this path, so it has to match the file that the tracker
// writes. The generic configuration folder carries no application name, so the path is the same
// for every program of this user.
QString statsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ZOR/stats.db");
}

// The consent lives behind QZORTrackUsageStats(), and showRows() asks for it again on each call
// instead of trusting the check box. Each change ends in showRows(), the one place that sets the
// button state and the text together.
class UsageStatsWindow : public QWidget
{
public:
    UsageStatsWindow()
        : consent_(new QCheckBox(tr("&Send anonymous usage statistics"), this))
        , rows_(new QPlainTextEdit(this))
        , send_(new QPushButton(tr("Send &Now"), this))
        , status_(new QLabel(this))
    {
        setObjectName(QStringLiteral("usageStatsWindow"));
        setWindowTitle(tr("Usage Statistics"));
        consent_->setObjectName(QStringLiteral("consent"));
        rows_->setObjectName(QStringLiteral("statsRows"));
        rows_->setReadOnly(true);
        rows_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
        send_->setObjectName(QStringLiteral("sendNow"));
        status_->setObjectName(QStringLiteral("statsStatus"));
        status_->setWordWrap(true);
        auto *intro = new QLabel(tr("While the switch is on, the library records what is done (dialogs shown, "
                                    "versions) as rows in %1 and sends them to %2 when asked. The machine is "
                                    "named only by a one-way hash.")
                                     .arg(statsFile(), QZORSqlStatisticsTracker::endpoint().toDisplayString()),
                                 this);
        intro->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(intro);
        layout->addWidget(consent_);
        layout->addWidget(new QLabel(tr("What would be sent:"), this));
        layout->addWidget(rows_, 1);
        layout->addWidget(send_, 0, Qt::AlignRight);
        layout->addWidget(status_);
        // The box takes the stored state before toggled is connected. Connected first, a stored
        // "on" would run the handler here, and record() would run a second time further down.
        consent_->setChecked(QZORTrackUsageStats());
        connect(consent_, &QCheckBox::toggled, this, [this](bool on) {
            // Consent is stored first because showRows() reads it back, and the rows are shown
            // last so that those just recorded are among them.
            QZORSetTrackUsageStats(on);
            if (on)
                record();
            showRows();
        });
        connect(send_, &QPushButton::clicked, this, [this] { sendNow(); });
        // Consent that was already on sends no toggled signal, so the opening of the window is
        // recorded here.
        if (QZORTrackUsageStats())
            record();
        showRows();
        resize(720, 520);
    }

private:
    // The callers check the consent; this method does not. The dialog is logged under the object
    // name, so the constructor has to set that name before the first call.
    void record()
    {
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logZORStats();
        tracker->logDialogShown(objectName());
    }

    // The rows as the tracker keeps them, read from its file without changing it.
    void showRows()
    {
        // Set ahead of the early return, so that switching consent off disables the button as
        // well.
        send_->setEnabled(QZORTrackUsageStats());
        if (!QZORTrackUsageStats()) {
            // The mere existence of the file picks the message; the file is not opened here.
            rows_->setPlainText(QFile::exists(statsFile()) ? tr("Nothing more is recorded; rows kept from before stay "
                                                                "until they are sent.")
                                                           : tr("Nothing is recorded, and nothing is sent."));
            return;
        }
        // A connection name of its own keeps this reader apart from the program's default
        // connection.
        const QString connection = QStringLiteral("demoUsageStatsView");
        QStringList lines;
        {
            // The enclosing braces destroy db and each query before removeDatabase() runs, since
            // Qt requires that no handle still uses a connection being removed. Passing false
            // returns a known connection without opening it, so the file name and options can
            // still be set.
            QSqlDatabase db = QSqlDatabase::contains(connection)
                                  ? QSqlDatabase::database(connection, false)
                                  : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(statsFile());
            // Options count only when the connection is opened. Read-only also keeps SQLite from
            // creating a missing file: open() then fails, lines stays empty and the text becomes
            // "No rows yet."
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                for (const QString &table : QZORStatisticsSubmitter::tables()) {
                    // The file may lack some of the submitter's tables; those are skipped without
                    // a heading.
                    if (!db.tables().contains(table))
                        continue;
                    QSqlQuery query(db);
                    // The table names are the library's own, never the user's.
                    if (!query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                        continue;
                    // A table that has no rows still gets its heading line.
                    lines << QStringLiteral("[%1]").arg(table);
                    while (query.next()) {
                        QStringList values;
                        // A NULL turns into an empty string, so its column shows as a wider gap
                        // between its neighbours.
                        for (int i = 0; i < query.record().count(); ++i)
                            values << query.value(i).toString();
                        lines << values.join(QStringLiteral("  "));
                    }
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        rows_->setPlainText(lines.isEmpty() ? tr("No rows yet.") : lines.join(QLatin1Char('\n')));
    }

    void sendNow()
    {
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        const QUrl endpoint = QZORSqlStatisticsTracker::endpoint();
        // Any https address passes, and other schemes pass only when the host is this machine. The
        // host is compared by its text, so only these two spellings count, and the IPv6 loopback
        // is refused.
        const bool allowed = endpoint.scheme() == QLatin1String("https")
                             || endpoint.host() == QLatin1String("127.0.0.1")
                             || endpoint.host() == QLatin1String("localhost");
        if (!allowed) {
            showDemoStatus(status_,
                           tr("Nothing was sent: the service address %1 is neither https nor this machine.")
                               .arg(endpoint.toDisplayString()),
                           true);
            return;
        }
        showDemoStatus(status_, tr("Sending to %1\u2026").arg(endpoint.toDisplayString()), false);
        tracker->submitStats();
        if (QZORStatisticsSubmitter *submitter = tracker->submitter()) {
            // With this window as the context object, an answer that arrives after the window is
            // destroyed does not touch its labels.
            connect(submitter, &QZORStatisticsSubmitter::finished, this, [this] {
                showDemoStatus(status_, tr("Sent; the rows the service acknowledged are gone, the rest stay."), false);
                showRows();
            });
        }
    }

    // The window is the parent of these four widgets and deletes them, so the pointers own
    // nothing.
    QCheckBox *consent_;
    QPlainTextEdit *rows_;
    QPushButton *send_;
    QLabel *status_;
};

} // namespace

QZOR_DEMO_THEMED_WINDOW(QStringLiteral("usage-stats"), QObject::tr("Usage statistics"),
                        [] { return new UsageStatsWindow; });
