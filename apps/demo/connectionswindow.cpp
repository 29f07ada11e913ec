// Named connections: the user's stored connections, a database connection to the sample added
// with a password, a test that reads the connection's database through the engine, and the
// store's file as it lies on disk, where the password is only cipher text.
#include "datasetsview.h"
#include "demowindows.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadallschemacommand.h"
#include "services/connections/qzornamedconnectionmgr.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <webservices/izornamedconnection.h>
#include <webservices/webserviceexception.h>

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedPointer>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The form is the working copy: selecting a stored name loads it, Add writes it to the store and
// Test reads the database it names. Add and Remove go through the manager and then call refresh,
// so the list and the file text are read back from the store and not patched by hand.
class ConnectionsWindow : public QWidget
{
public:
    ConnectionsWindow()
        : list_(new QListWidget(this))
        , name_(new QLineEdit(QStringLiteral("sample store"), this))
        , dataset_(new QLineEdit(QStringLiteral(QZOR_SAMPLE_STORE), this))
        , user_(new QLineEdit(QStringLiteral("reader"), this))
        , password_(new QLineEdit(this))
        , status_(new QLabel(this))
        , file_(new QPlainTextEdit(this))
    {
        setObjectName(QStringLiteral("connectionsWindow"));
        setWindowTitle(tr("Named Connections"));
        list_->setObjectName(QStringLiteral("connections"));
        status_->setObjectName(QStringLiteral("connectionStatus"));
        status_->setWordWrap(true);
        // The masking matters for loaded connections too, because showConnection puts the stored
        // password back into this field.
        password_->setEchoMode(QLineEdit::Password);
        password_->setPlaceholderText(tr("kept enciphered"));
        file_->setReadOnly(true);
        file_->setObjectName(QStringLiteral("storeFile"));
        file_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));

        auto *add = new QPushButton(tr("&Add"), this);
        add->setObjectName(QStringLiteral("addConnection"));
        auto *test = new QPushButton(tr("&Test"), this);
        test->setObjectName(QStringLiteral("testConnection"));
        auto *remove = new QPushButton(tr("&Remove"), this);
        auto *form = new QFormLayout;
        form->addRow(tr("Name:"), name_);
        form->addRow(tr("Database:"), dataset_);
        form->addRow(tr("User name:"), user_);
        form->addRow(tr("Password:"), password_);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(test);
        buttons->addWidget(remove);
        buttons->addStretch();
        form->addRow(buttons);

        auto *top = new QHBoxLayout;
        auto *stored = new QGroupBox(tr("Stored connections"), this);
        (new QVBoxLayout(stored))->addWidget(list_);
        auto *editor = new QGroupBox(tr("Database connection"), this);
        editor->setLayout(form);
        top->addWidget(stored, 1);
        top->addWidget(editor, 2);
        auto *onDisk = new QGroupBox(tr("The store on disk"), this);
        auto *onDiskLayout = new QVBoxLayout(onDisk);
        onDiskLayout->addWidget(file_);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(status_);
        layout->addWidget(onDisk, 1);
        resize(900, 620);

        // The window is the context object of these connections, so they end with it and the
        // captured pointer is not used afterwards.
        connect(add, &QPushButton::clicked, this, [this] { addConnection(); });
        connect(test, &QPushButton::clicked, this, [this] { testConnection(); });
        connect(remove, &QPushButton::clicked, this, [this] { removeConnection(); });
        // The signal also comes with an empty text when the list loses its current item, as when
        // refresh clears it.
        connect(list_, &QListWidget::currentTextChanged, this, [this](const QString &name) { showConnection(name); });
        refresh();
        // The picture shows a stored connection and its sealed password.
        if (demoRenderingScreenshots() && list_->count() == 0) {
            // The other fields have their texts from the initialiser list, so the password is all
            // that is missing before the connection can be added. A store that already holds a
            // connection is left as it is.
            password_->setText(QStringLiteral("a password of the example"));
            addConnection();
        }
    }

private:
    static QZORNamedConnectionMgr *manager() { return QZORNamedConnectionMgr::instance(); }

    void report(const QString &text, bool failed) { showDemoStatus(status_, text, failed); }

    // Reads the names and the raw file again from the store. It also runs after a failed add or
    // remove, so the window shows what the store really holds.
    void refresh()
    {
        try {
            // The name is copied before the list is cleared, because clearing deletes the item it
            // comes from.
            const QString current = list_->currentItem() ? list_->currentItem()->text() : QString();
            list_->clear();
            list_->addItems(manager()->getNamedConnections());
            // The old selection is found again by its name, since its item is gone. Selecting it
            // makes showConnection reload the form from the store; a name that was just removed is
            // not found, and the list stays without a selection.
            const QList<QListWidgetItem *> again = list_->findItems(current, Qt::MatchExactly);
            if (!again.isEmpty())
                list_->setCurrentItem(again.first());
            QFile file(manager()->getNamedConnectionStorageLocation());
            // A file that cannot be opened, such as one not yet created, gives a message with its
            // path instead of an empty box.
            file_->setPlainText(file.open(QIODevice::ReadOnly)
                                    ? QString::fromUtf8(file.readAll())
                                    : tr("No connection is stored yet (%1).").arg(file.fileName()));
        } catch (WebServiceException &e) {
            // This replaces the message that an add or remove has just shown.
            report(QZORNamedConnectionMgr::getWebServiceErrorMsg(e), true);
        }
    }

    // Copies a stored connection into the form. If the manager returns none or throws, the fields
    // keep their texts.
    void showConnection(const QString &name)
    {
        // An empty name means that the list has no current item; the form then keeps what the user
        // typed.
        if (name.isEmpty())
            return;
        try {
            std::unique_ptr<IZORNamedConnection> connection = manager()->getNamedConnection(name, nullptr);
            if (!connection)
                return;
            // The two arrays run in parallel: the value at an index belongs to the name at the
            // same index.
            pkv::ex::UStringArray names, values;
            connection->getParameters(names, values);
            const QStringList keys = QZORNamedConnectionMgr::toQStringList(names);
            const QStringList texts = QZORNamedConnectionMgr::toQStringList(values);
            name_->setText(name);
            // A key that is absent gives index -1, for which value() returns an empty string. A
            // missing parameter therefore empties its field and no text of the previous connection
            // stays behind.
            dataset_->setText(texts.value(keys.indexOf(QStringLiteral("DATASET"))));
            user_->setText(texts.value(keys.indexOf(QStringLiteral("USER_NAME"))));
            password_->setText(texts.value(keys.indexOf(QStringLiteral("PASSWORD"))));
        } catch (WebServiceException &e) {
            report(QZORNamedConnectionMgr::getWebServiceErrorMsg(e), true);
        }
    }

    // Stores the form under its name. The checks for a missing name and a missing connection
    // return early and leave the list as it was; success and exceptions both end in refresh.
    void addConnection()
    {
        // Outer blanks are dropped, so " roads " is stored as "roads" and a name of blanks alone
        // is refused.
        const QString name = name_->text().trimmed();
        if (name.isEmpty()) {
            report(tr("A connection needs a name."), true);
            return;
        }
        try {
            // Secrets are only ever stored enciphered, under the key of the user's settings:
            // the first connection makes one, at random.
            QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
            // The answer is kept in a variable because the final message needs it after the key
            // has been made. A key that is already set is left in place.
            const bool madeKey = settings->value(QStringLiteral("Cipher/Key")).toString().isEmpty();
            if (madeKey)
                manager()->regenerateEncryptionKey(true, QString());
            std::unique_ptr<IZORNamedConnection> connection = manager()->createNamedConnection(ZOR_NC_DATABASE, name);
            if (!connection) {
                report(tr("The store made no connection '%1'.").arg(name), true);
                return;
            }
            // The keys written with this helper are the ones showConnection looks up, so a renamed
            // key must change in both places.
            auto set = [&connection](const char *key, const QString &value) {
                connection->setParameter(QZORNamedConnectionMgr::toUString(QString::fromLatin1(key)),
                                         QZORNamedConnectionMgr::toUString(value));
            };
            set("DATASET", dataset_->text());
            set("USER_NAME", user_->text());
            set("PASSWORD", password_->text());
            // The parameters must be set before this call, which hands the connection over to be
            // stored.
            manager()->updateNamedConnection(*connection);
            report(madeKey
                       ? tr("'%1' is stored; a key for its secrets was made (the setting \"Cipher/Key\").").arg(name)
                       : tr("'%1' is stored.").arg(name),
                   false);
        } catch (WebServiceException &e) {
            report(tr("'%1' could not be stored: %2").arg(name, QZORNamedConnectionMgr::getWebServiceErrorMsg(e)),
                   true);
        }
        refresh();
    }

    // Works on the selected list entry and not on the name in the form, which may have been edited
    // since.
    void removeConnection()
    {
        QListWidgetItem *item = list_->currentItem();
        if (!item)
            return;
        const QString name = item->text();
        try {
            manager()->deleteNamedConnection(name, manager()->getDefaultOwner());
            report(tr("'%1' is removed.").arg(name), false);
        } catch (WebServiceException &e) {
            report(tr("'%1' could not be removed: %2").arg(name, QZORNamedConnectionMgr::getWebServiceErrorMsg(e)),
                   true);
        }
        refresh();
    }

    // The connection's database read through the engine: its feature types answer.
    void testConnection()
    {
        // The path comes from the form, so a database can be tested before its connection is
        // stored.
        const QString dataset = dataset_->text();
        const QString format = formatForFile(dataset);
        // formatForFile compares the file name with the formats' patterns and does not look into
        // the file, so its existence is checked separately. An existing file with an extension
        // that no format lists is refused here too.
        if (!QFileInfo::exists(dataset) || format.isEmpty()) {
            report(tr("'%1' is not a database the engine reads.").arg(dataset), true);
            return;
        }
        report(tr("Testing '%1'\u2026").arg(dataset), false);
        QSharedPointer<QZORReadAllSchemaCommand> command(new QZORReadAllSchemaCommand);
        command->setFormatName(format);
        command->setDatasetName(dataset);
        command->setOneTimeUse();
        QZORReadAllSchemaCommand *raw = command.data();
        // The lambda takes a plain pointer: a shared pointer held by the command's own connection
        // would keep the command alive for good. The connection is made before posting, so the
        // answer cannot be missed.
        connect(raw, &QZORCommand::finished, this, [this, raw, dataset](ZOR_Status status) {
            if (status == ZOR_SUCCESS)
                report(tr("'%1' answers: %n feature type(s).", nullptr, raw->schemas().size()).arg(dataset), false);
            else
                report(tr("'%1' does not answer: %2").arg(dataset, raw->getLastErrorMessage()), true);
        });
        // The member takes hold of the command before it is posted, since the plain pointer in the
        // lambda does not keep it alive.
        command_ = command;
        QZORCommandDispatcher::instance()->postCommand(command);
    }

    QListWidget *list_;
    QLineEdit *name_;
    QLineEdit *dataset_;
    QLineEdit *user_;
    QLineEdit *password_;
    QLabel *status_;
    QPlainTextEdit *file_;
    // Kept, so that its queued answer never outlives it.
    QSharedPointer<QZORCommand> command_;
};

} // namespace

QZOR_DEMO_THEMED_WINDOW(QStringLiteral("connections"), QObject::tr("Named connections"),
                        [] { return new ConnectionsWindow; });
