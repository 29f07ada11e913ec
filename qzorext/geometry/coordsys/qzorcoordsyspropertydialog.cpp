/*
 * Builds one HTML page about a coordinate system from several queries to the manager and shows it
 * in a read-only text view. The widgets are created before the queries run, because the finished
 * page goes straight into the text view. Answers become sections, empty sections are dropped, and
 * the rest are joined with space between them. The datum is queried before the ellipsoid, since
 * its answer can replace the ellipsoid name.
 */
#include "geometry/coordsys/qzorcoordsyspropertydialog.h"

#include <qzorcore/qzorstring.h>
#include <zor/coordsys/izorcoordsysmanager.h>

#include <QDialogButtonBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString heading(const QString &title)
{
    return QStringLiteral("<b><big>%1</big></b><hr>").arg(title.toHtmlEscaped());
}

// One line per pair with a value other than "" and "0", sorted; empty without such a pair.
QString parameterSection(const QString &title, const QStringList &pairs)
{
    QStringList lines;
    // Names sit at even positions, each followed by its value; the i + 1 bound leaves out a last
    // name without a value. UNIT, METER, ZONE, 0, PROJ, UTM lists PROJ and then UNIT, and skips
    // ZONE.
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        const QString &value = pairs.at(i + 1);
        if (value.isEmpty() || value == QLatin1String("0"))
            continue;
        // Both texts go through one arg() call, which replaces the two markers in a single pass,
        // so a "%2" inside a name is not taken for a marker.
        lines << QStringLiteral("<b>%1:</b> %2").arg(pairs.at(i).toHtmlEscaped(), value.toHtmlEscaped());
    }
    if (lines.isEmpty())
        return QString();
    lines.sort(Qt::CaseSensitive);
    return heading(title) + lines.join(QStringLiteral("<br>"));
}

} // namespace

QZORCoordSysPropertyDialog::QZORCoordSysPropertyDialog(const QString &name, const QString &datum,
                                                       const QString &ellipsoid, IZORCoordSysManager *manager,
                                                       QWidget *parent, Qt::WindowFlags flags)
    : QZORDialog(parent, flags)
    , manager_(manager)
    , name_(name)
    , datum_(datum)
    , ellipsoid_(ellipsoid)
{
    setupUi();
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (manager_)
        buildInfo();
}

void QZORCoordSysPropertyDialog::setupUi()
{
    setWindowTitle(tr("Coordinate System Properties"));
    setMinimumSize(400, 500);
    textView_ = new QTextEdit(this);
    textView_->setReadOnly(true);
    QPalette shade = textView_->palette();
    shade.setColor(QPalette::Base, shade.color(QPalette::Window));
    textView_->setPalette(shade);
    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(textView_);
    layout->addSpacing(10);
    layout->addWidget(buttonBox_);
}

void QZORCoordSysPropertyDialog::buildInfo()
{
    QStringList sections;
    QZORStringArray parameters(QZORString::utf8Codec());
    // The byte array from toLocal8Bit() lives until the end of the statement, so its pointer is
    // valid during the call only.
    manager_->getCoordSysParms(name_.toLocal8Bit().constData(), parameters);
    sections << parameterSection(tr("Coordinate System Parameters"), parameters.toStringList());

    if (!datum_.isEmpty()) {
        parameters.clear();
        manager_->getDatumParms(datum_.toLocal8Bit().constData(), parameters);
        const QStringList pairs = parameters.toStringList();
        sections << parameterSection(tr("Datum Parameters"), pairs);
        const int at = pairs.indexOf(QStringLiteral("ELLIPSOID"));
        if (at >= 0 && at + 1 < pairs.size())
            ellipsoid_ = pairs.at(at + 1);
    }
    if (!ellipsoid_.isEmpty()) {
        parameters.clear();
        manager_->getEllipsoidParms(ellipsoid_.toLocal8Bit().constData(), parameters);
        sections << parameterSection(tr("Ellipsoid Parameters"), parameters.toStringList());
    }

    // The string goes in holding the name of the wanted format and is read back as the definition
    // text, so each format gets a fresh string.
    QZORString text(QStringLiteral("PrettyWKT"), QZORString::utf8Codec());
    manager_->getCoordSysDefinitionText(name_.toLocal8Bit().constData(), text);
    QString wkt = text.toQString();
    if (!wkt.isEmpty())
        sections << heading(tr("OGC WKT Description")) + QStringLiteral("<pre>") + wkt.toHtmlEscaped()
                        + QStringLiteral("</pre>");

    QZORString dorv(QStringLiteral("DORV"), QZORString::utf8Codec());
    manager_->getCoordSysDefinitionText(name_.toLocal8Bit().constData(), dorv);
    wkt = dorv.toQString();
    if (!wkt.isEmpty())
        sections << heading(tr("Dorv WKT Description")) + wkt.toHtmlEscaped();

    // Null and empty strings compare equal in Qt, so this removes every section without content
    // and no separator is left behind for it.
    sections.removeAll(QString());
    html_ = sections.join(QStringLiteral("<br><br><br>"));
    if (html_.isEmpty()) {
        // A blank page reads as a system without properties; the usual cause is a name from a
        // dataset or a link that the catalogue does not hold.
        textView_->setPlainText(
            tr("The coordinate system \"%1\" is not in the catalogue: there are no properties to show.").arg(name_));
        return;
    }
    textView_->setHtml(html_);
}
