/*
 * Lets the user reorder the help URLs and switch to offline help. The model holds the edited list,
 * and nothing reaches the configuration file or the engine until saveSettings. Each row shows
 * readable text but keeps the exact URL under kUrlRole, which is what data() returns for comparing
 * and saving.
 */
#include "services/help/qzorhelpurlwidget.h"

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpengine.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QUrl>

namespace {

const QString kOfflineKey = QStringLiteral("help/UseOnlyLocalHelp");

bool isFileUrl(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode).scheme() == QLatin1String("file");
}

} // namespace

QZORHelpUrlWidget::QZORHelpUrlWidget(QWidget *parent)
    : QWidget(parent)
    , model_(new QStandardItemModel(0, 1, this))
    , settings_(new QSettings(QZORUserHelpConfigFile(), QSettings::IniFormat, this))
{
    // The rows must exist before setupUi, which restores the offline switch and thereby enables or
    // disables them.
    setData(QZORHelpEngine::rootUrls());
    setupUi();
    setContentsMargins(0, 0, 0, 0);
    table_->setContentsMargins(0, 0, 0, 0);
}

void QZORHelpUrlWidget::setupUi()
{
    table_ = new QZORTableWidget(this);
    table_->setModel(model_);
    table_->setAddRemoveButtonsVisible(false);
    connect(table_, &QZORTableWidget::endMoveRows, this, &QZORHelpUrlWidget::changed);
    offline_ = new QZORCheckBox(QStringLiteral("UseLocalHelp"), tr("Use Offline Help"), table_);
    table_->addButton(offline_);
    // Connected before the stored state is set, so that a stored "on" runs the slot and disables
    // the online rows at once.
    connect(offline_, &QCheckBox::stateChanged, this, &QZORHelpUrlWidget::setUseOfflineHelp);
    offline_->setChecked(storedOffline());
    table_->view()->verticalHeader()->hide();
    table_->view()->horizontalHeader()->hide();
    table_->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
}

bool QZORHelpUrlWidget::storedOffline() const
{
    return settings_->value(kOfflineKey, false).toBool();
}

QStringList QZORHelpUrlWidget::data() const
{
    QStringList urls;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QStandardItem *item = model_->item(row);
        urls << (item ? item->data(kUrlRole).toString() : QString());
    }
    return urls;
}

void QZORHelpUrlWidget::setData(const QStringList &urls)
{
    model_->setRowCount(0);
    for (const QString &url : urls) {
        // Local URLs are shown as native paths. That text may not turn back into the same URL,
        // hence the separate copy under kUrlRole.
        const QString text = url.startsWith(QLatin1String("file://"))
                                 ? QDir::toNativeSeparators(QUrl(url, QUrl::TolerantMode).toLocalFile())
                                 : url;
        auto *item = new QStandardItem(text);
        item->setData(url, kUrlRole);
        item->setEditable(false);
        model_->appendRow(item);
    }
}

void QZORHelpUrlWidget::setUseOfflineHelp(int state)
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem *item = model_->item(row);
        // Online rows are only disabled, not removed, so they keep their place and are still saved
        // while offline help is on.
        if (item)
            item->setEnabled(state != Qt::Checked || isFileUrl(item->data(kUrlRole).toString()));
    }
    Q_EMIT changed();
}

void QZORHelpUrlWidget::loadDefaults()
{
    QStringList urls = QZORHelpEngine::helpUrlsFromFile(QString());
    if (!urls.contains(QZORDefaultHelpUrl()))
        urls << QZORDefaultHelpUrl();
    // The new rows start enabled, which fits the unchecked switch set next. The stored
    // configuration stays as it is until saveSettings.
    setData(urls);
    offline_->setChecked(false);
}

bool QZORHelpUrlWidget::modified() const
{
    // The comparison respects order, so moving a row counts as a change even when the set of URLs
    // is the same.
    if (data() != QZORHelpEngine::rootUrls())
        return true;
    return storedOffline() != offline_->isChecked();
}

void QZORHelpUrlWidget::saveSettings()
{
    const QStringList urls = data();
    const bool offline = offline_->isChecked();
    QZORHelpEngine::writeHelpConfiguration(*settings_, urls, offline);
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    // The switch goes first, because setRootUrls starts the update that uses it to choose which
    // URLs to test.
    engine->setUseOfflineHelp(offline);
    engine->setRootUrls(urls);
}
