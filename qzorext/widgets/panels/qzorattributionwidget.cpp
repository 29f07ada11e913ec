/*
 * Lays out an optional logo and an optional statement side by side in a translucent frame inside
 * the widget. The constructor builds everything once; a part left out keeps its pointer null,
 * which sizeHint checks before measuring.
 */
#include "widgets/panels/qzorattributionwidget.h"

#include "widgets/controls/qzorlabel.h"

#include <qzorlog/qzorlogmanager.h>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>

namespace {
const int kLogoWidth = 790;
const int kLogoHeight = 40;

void openWebLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    // Any other scheme is dropped silently, and so is a relative link, whose scheme is empty.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}
} // namespace

QZORAttributionWidget::QZORAttributionWidget(const QString &statement, const QPixmap &logo, QWidget *parent)
    : QWidget(parent)
{
    // With a fixed policy, a parent layout gives the widget exactly its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    frame_ = new QWidget(this);
    frame_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setBackgroundColor(frame_);
    layout->addWidget(frame_, 1, Qt::AlignLeft | Qt::AlignVCenter);
    auto *frameLayout = new QHBoxLayout(frame_);
    frameLayout->setContentsMargins(5, 5, 5, 5);

    if (!logo.isNull()) {
        QPixmap shown = logo;
        // Logos are only ever shrunk. One of 1580 x 60 is halved to 790 x 30, since the width is
        // the tighter limit.
        if (logo.height() > kLogoHeight || logo.width() > kLogoWidth) {
            shown = logo.scaled(kLogoWidth, kLogoHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
            QZORLogManager::instance()->logDebug(QStringLiteral("Attribution Logo scaled from %1 x %2 to %3 x %4")
                                                     .arg(logo.width())
                                                     .arg(logo.height())
                                                     .arg(shown.width())
                                                     .arg(shown.height()),
                                                 QStringLiteral("zorobj"));
        }
        logo_ = new QZORLabel(QStringLiteral("AttributionLogo"), frame_);
        logo_->setPixmap(shown);
        logo_->setFixedSize(shown.size());
        logo_->setAlignment(Qt::AlignCenter);
        frameLayout->addWidget(logo_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (!statement.isEmpty()) {
        statement_ = new QZORLabel(QStringLiteral("AttributionStatement"), statement, frame_);
        // The statement comes from a data provider: its links open only for web addresses.
        statement_->setOpenExternalLinks(false);
        // The label emits linkActivated only while it does not open links itself, so this
        // connection depends on the setting above.
        connect(statement_, &QLabel::linkActivated, this, &openWebLink);
        statement_->setWordWrap(false);
        statement_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        statement_->setToolTip(statement);
        frameLayout->addWidget(statement_, 1);
    }
}

void QZORAttributionWidget::setBackgroundColor(QWidget *widget)
{
    QPalette palette = widget->palette();
    QColor background = palette.color(QPalette::Window);
    // Alpha 200 of 255 lets a little of what lies behind show through. The colour is painted only
    // because autoFillBackground is turned on below.
    background.setAlpha(200);
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QSize QZORAttributionWidget::sizeHint() const
{
    int width = 0;
    int height = 0;
    if (logo_) {
        width = logo_->width();
        height = logo_->height();
    }
    if (statement_) {
        const QFontMetrics metrics(statement_->font());
        width = qMax(width, metrics.horizontalAdvance(statement_->text()));
        height = qMax(height, metrics.height());
    }
    // The 20 is the 5-pixel margin on both sides of the outer and the inner layout. A lone
    // statement of 300 x 16 gives 420 plus the spacing by 45, because the minimums of 400 and 25
    // apply.
    return QSize(qMax(width, 400) + 20 + layout()->spacing(), qMax(height, 25) + 20);
}
