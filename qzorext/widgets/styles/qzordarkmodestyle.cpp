#include "widgets/styles/qzordarkmodestyle.h"

#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <limits>

#include "widgets/controls/qzorcombobox.h"

namespace {

QColor themeColour(const QString &key, int r, int g, int b)
{
    return toQColor(QZORThemeSettings::instance()->themeValue(key, QZORColour(r, g, b)));
}

QColor themeColour(const QString &key)
{
    return toQColor(QZORThemeSettings::instance()->themeValue(key, QZORColour(-1, -1, -1)));
}

bool colourRole(const QString &name, QPalette::ColorRole &role)
{
    static const QHash<QString, QPalette::ColorRole> roles = {
        {QStringLiteral("WindowText"), QPalette::WindowText},
        {QStringLiteral("Button"), QPalette::Button},
        {QStringLiteral("Light"), QPalette::Light},
        {QStringLiteral("Midlight"), QPalette::Midlight},
        {QStringLiteral("Dark"), QPalette::Dark},
        {QStringLiteral("Mid"), QPalette::Mid},
        {QStringLiteral("Text"), QPalette::Text},
        {QStringLiteral("BrightText"), QPalette::BrightText},
        {QStringLiteral("ButtonText"), QPalette::ButtonText},
        {QStringLiteral("Base"), QPalette::Base},
        {QStringLiteral("Window"), QPalette::Window},
        {QStringLiteral("Shadow"), QPalette::Shadow},
        {QStringLiteral("Highlight"), QPalette::Highlight},
        {QStringLiteral("HighlightedText"), QPalette::HighlightedText},
        {QStringLiteral("Link"), QPalette::Link},
        {QStringLiteral("LinkVisited"), QPalette::LinkVisited},
        {QStringLiteral("AlternateBase"), QPalette::AlternateBase},
        {QStringLiteral("ToolTipBase"), QPalette::ToolTipBase},
        {QStringLiteral("ToolTipText"), QPalette::ToolTipText},
    };
    const auto it = roles.constFind(name);
    if (it == roles.constEnd())
        return false;
    role = *it;
    return true;
}

QPalette::ColorGroup colourGroup(const QString &name)
{
    if (name == QLatin1String("Active"))
        return QPalette::Active;
    if (name == QLatin1String("Inactive"))
        return QPalette::Inactive;
    if (name == QLatin1String("Disabled"))
        return QPalette::Disabled;
    return QPalette::All;
}

// Text-like roles set for the active group hold for inactive windows too.
bool followsIntoInactive(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::BrightText:
    case QPalette::ButtonText:
    case QPalette::HighlightedText:
    case QPalette::Link:
    case QPalette::LinkVisited:
        return true;
    default:
        return false;
    }
}

QPixmap extensionPixmap(QStyle::StandardPixmap pixmap)
{
    static const char *const horizontal[] = {"8 5 3 1",  "  c None", ". c #d2d2d2", "+ c None", "..++..++",
                                             "+..++..+", "++..++..", "+..++..+",    "..++..++"};
    static const char *const vertical[] = {"5 8 3 1", "  c None", ". c #d2d2d2", "+ c None", ".+++.", "..+..",
                                           "+...+",   "++.++",    ".+++.",       "..+..",    "+...+", "++.++"};
    if (pixmap == QStyle::SP_ToolBarHorizontalExtensionButton)
        return QPixmap(horizontal);
    if (pixmap == QStyle::SP_ToolBarVerticalExtensionButton)
        return QPixmap(vertical);
    return QPixmap();
}

// The theme group of the palette that polish gives a kind of control; null for the others.
const char *controlPaletteGroup(const QWidget *widget)
{
    if (qobject_cast<const QComboBox *>(widget))
        return "ComboBox";
    if (qobject_cast<const QLineEdit *>(widget))
        return "LineEdit";
    if (qobject_cast<const QToolBar *>(widget))
        return "ToolBar";
    if (qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QMenu *>(widget))
        return "MenuBar";
    if (qobject_cast<const QSlider *>(widget))
        return "Slider";
    if (qobject_cast<const QTabWidget *>(widget))
        return "TabWidget";
    if (qobject_cast<const QListView *>(widget) || qobject_cast<const QTreeView *>(widget))
        return "ListBox";
    return nullptr;
}

} // namespace

QZORDarkModeStyle::QZORDarkModeStyle()
{
    QZORResourceManager::setDarkMode(true);
    applicationPalette_ = themePalette(QStringLiteral("ApplicationPalette"));
}

QPalette QZORDarkModeStyle::themePalette(const QString &group) const
{
    const bool application = group == QLatin1String("ApplicationPalette");
    if (!application) {
        const auto cached = paletteCache_.constFind(group);
        if (cached != paletteCache_.constEnd())
            return *cached;
    }
    QPalette palette = application ? QProxyStyle::standardPalette() : applicationPalette_;
    QZORThemeSettings *theme = QZORThemeSettings::instance();
    for (const QString &key : theme->getSubKeys(group)) {
        const QStringList parts = key.split(QLatin1Char(':'));
        QPalette::ColorGroup cg = QPalette::All;
        QString roleName = parts.first();
        if (parts.size() == 2) {
            cg = colourGroup(parts.at(0));
            roleName = parts.at(1);
        }
        QPalette::ColorRole role;
        if (!colourRole(roleName, role))
            continue;
        const QColor colour = themeColour(group + QLatin1Char('/') + key);
        palette.setBrush(cg, role, QBrush(colour));
        if (cg == QPalette::Active && followsIntoInactive(role))
            palette.setBrush(QPalette::Inactive, role, QBrush(colour));
    }
    if (application)
        applicationPalette_ = palette;
    else
        paletteCache_.insert(group, palette);
    return palette;
}

QPalette QZORDarkModeStyle::standardPalette() const
{
    return applicationPalette_;
}

void QZORDarkModeStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (const char *group = controlPaletteGroup(widget))
        widget->setPalette(themePalette(QString::fromLatin1(group)));
    widget->setAttribute(Qt::WA_Hover);
}

void QZORDarkModeStyle::unpolish(QWidget *widget)
{
    // When another style takes over at run time, the control palettes set by polish would keep
    // those controls dark under it. A palette changed since polish is the widget's own: kept.
    if (const char *group = controlPaletteGroup(widget)) {
        if (widget->testAttribute(Qt::WA_SetPalette) && widget->palette() == themePalette(QString::fromLatin1(group)))
            widget->setPalette(QPalette());
    }
    QProxyStyle::unpolish(widget);
}

int QZORDarkModeStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_EtchDisabledText)
        return 0;
    if (hint == SH_Table_GridLineColor)
        return int(themeColour(QStringLiteral("TableView/GridLineColor"), 100, 100, 100).rgb());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void QZORDarkModeStyle::drawCheckBox(const QStyleOption *option, QPainter *painter) const
{
    const QPalette p = themePalette(QStringLiteral("CheckBox"));
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    const QStyle::State s = option->state;
    const QColor transparent(0, 0, 0, 0);
    painter->save();
    QColor fill = transparent;
    if (s & State_Sunken) {
        fill = p.color(QPalette::Highlight);
        fill.setAlpha(100);
    } else if (((s & State_On) && (s & State_Enabled)) || (s & State_NoChange)) {
        fill = p.color(QPalette::Window);
    }
    QColor edge = p.color(QPalette::Active, QPalette::Window);
    if (s & (State_MouseOver | State_HasFocus | State_Sunken)) {
        edge = p.color(QPalette::Highlight);
    } else if (!(s & State_Enabled)) {
        edge = p.color(QPalette::Disabled, QPalette::Text);
        if (fill != transparent)
            fill = edge;
    } else if (s & State_On) {
        edge = fill;
    }
    painter->setBrush(fill);
    painter->setPen(QPen(edge, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (s & State_NoChange) {
        painter->fillRect(r.adjusted(2, 2, -1, -1), fill);
        fill = transparent;
        painter->setBrush(fill);
    }
    if (fill != transparent)
        painter->fillRect(r, fill);
    painter->drawRects(&r, 1);
    if (s & State_On)
        drawCheckMark(option, painter, r);
    painter->restore();
}

void QZORDarkModeStyle::drawRadioButton(const QStyleOption *option, QPainter *painter) const
{
    const QPalette p = themePalette(QStringLiteral("Radio"));
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    const QStyle::State s = option->state;
    painter->save();
    QColor fill(0, 0, 0, 0);
    if ((s & State_On) && (s & State_Enabled))
        fill = p.color(QPalette::Window);
    QColor edge = p.color(QPalette::Active, QPalette::Window);
    if (s & (State_MouseOver | State_Sunken))
        edge = p.color(QPalette::Highlight);
    else if (!(s & State_Enabled))
        edge = p.color(QPalette::Disabled, QPalette::Text);
    else if (s & State_On)
        edge = fill;
    painter->setBrush(fill);
    painter->setPen(QPen(edge, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    const int q = r.height() / 4;
    const QPointF centre = QRectF(r).center();
    painter->drawEllipse(centre, 2 * q, 2 * q);
    if (s & State_On) {
        painter->setBrush(
            option->palette.color(s & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(centre, q, q);
        if (s & State_MouseOver) {
            QColor hover = p.color(QPalette::Highlight);
            hover.setAlpha(100);
            painter->setBrush(hover);
            painter->drawEllipse(centre, q, q);
        }
    }
    if (s & State_Sunken) {
        QColor pressed = p.color(QPalette::Highlight);
        pressed.setAlpha(100);
        painter->setBrush(pressed);
        painter->drawEllipse(r);
    }
    painter->restore();
}

void QZORDarkModeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    switch (element) {
    case PE_PanelTipLabel:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            if (frame->version >= 3) {
                QStyleOptionFrame copy(*frame);
                const QColor base = applicationPalette_.color(QPalette::ToolTipBase);
                copy.palette.setColor(QPalette::ToolTipBase, base);
                copy.palette.setColor(QPalette::ToolTipText, base.lighter(120));
                QZORFusionStyle::drawPrimitive(element, &copy, painter, widget);
                return;
            }
        }
        Q_FALLTHROUGH();
    case PE_FrameLineEdit:
    case PE_IndicatorToolBarSeparator: {
        QStyleOption copy(*option);
        copy.palette.setColor(QPalette::Window, copy.palette.color(QPalette::Light));
        QZORFusionStyle::drawPrimitive(element, &copy, painter, widget);
        return;
    }
    case PE_FrameTabWidget:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option)) {
            if (frame->version >= 2 && !frame->selectedTabRect.isValid()) {
                QStyleOptionTabWidgetFrame copy(*frame);
                copy.palette.setColor(QPalette::Button, toQColor(QZORThemeSettings::instance()->emptyTabWidgetColor()));
                QZORFusionStyle::drawPrimitive(element, &copy, painter, widget);
                return;
            }
        }
        break;
    case PE_PanelButtonCommand: {
        const QStyleOptionButton *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        QStyleOptionButton copy;
        if (button)
            copy = *button;
        else
            static_cast<QStyleOption &>(copy) = *option;
        if (const auto *combo = dynamic_cast<const QComboBox *>(widget)) {
            const State s = option->state;
            if (!((s & State_KeyboardFocusChange) && (s & State_HasFocus))) {
                const auto *zorCombo = dynamic_cast<const QZORComboBox *>(widget);
                if (!(zorCombo && !zorCombo->isValid()))
                    copy.rect.adjust(-1, -1, 1, 1);
                if ((s & State_MouseOver) && (s & State_Enabled) && !(s & State_HasFocus))
                    copy.palette.setColor(QPalette::Button, copy.palette.color(QPalette::Button).lighter(120));
            }
            if (combo->isEnabled() && combo->isEditable() && !(s & State_HasFocus))
                copy.palette.setColor(QPalette::Window, combo->palette().color(QPalette::Light));
            QZORFusionStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
        if (option->state & State_MouseOver) {
            copy.palette.setColor(QPalette::Window, copy.palette.color(QPalette::Highlight));
            QZORFusionStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
        break;
    }
    case PE_PanelItemViewItem:
        if (qobject_cast<const QTreeView *>(widget) || qobject_cast<const QListView *>(widget)) {
            const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            if (item && item->version >= 4 && (item->state & State_MouseOver)) {
                const QColor hover = themeColour(QStringLiteral("ApplicationPalette/ItemViewSelectionHover"));
                QStyleOptionViewItem copy(*item);
                copy.backgroundBrush = QBrush(hover);
                copy.palette.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush(hover));
                QZORFusionStyle::drawPrimitive(element, &copy, painter, widget);
                return;
            }
        }
        break;
    case PE_IndicatorCheckBox:
        if (qstyleoption_cast<const QStyleOptionButton *>(option)) {
            drawCheckBox(option, painter);
            return;
        }
        break;
    case PE_IndicatorRadioButton:
        if (qstyleoption_cast<const QStyleOptionButton *>(option)) {
            drawRadioButton(option, painter);
            return;
        }
        break;
    default:
        break;
    }
    QZORFusionStyle::drawPrimitive(element, option, painter, widget);
}

void QZORDarkModeStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element == CE_TabBarTabShape) {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (tab && tab->version >= 3 && !(tab->state & State_Selected)) {
            QStyleOptionTab copy(*tab);
            QColor colour = themeColour(QStringLiteral("TabWidget/InactiveTabColor"), 55, 55, 55);
            if (tab->state & State_MouseOver)
                colour = colour.lighter(120);
            copy.palette.setBrush(QPalette::All, QPalette::Button, QBrush(colour));
            QZORFusionStyle::drawControl(element, &copy, painter, widget);
            return;
        }
    }
    if (element == CE_HeaderSection) {
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            QStyleOptionHeader copy(*header);
            copy.palette = themePalette(QStringLiteral("TableView"));
            if (header->state & State_Sunken)
                copy.palette.setColor(QPalette::Button, copy.palette.color(QPalette::Highlight));
            else if (!(header->state & State_Enabled))
                copy.palette.setColor(QPalette::Button, copy.palette.color(QPalette::Disabled, QPalette::Button));
            QZORFusionStyle::drawControl(element, &copy, painter, widget);
            if ((header->state & State_MouseOver) && !(header->state & State_Sunken)) {
                painter->save();
                painter->setPen(copy.palette.color(QPalette::Highlight));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRectF(header->rect).adjusted(0, 0, -1, -1));
                painter->restore();
            }
            return;
        }
    }
    QZORFusionStyle::drawControl(element, option, painter, widget);
    if (element == CE_ToolBar) {
        const auto *bar = qstyleoption_cast<const QStyleOptionToolBar *>(option);
        if (bar && bar->toolBarArea == Qt::TopToolBarArea) {
            painter->save();
            const QRect r = option->rect;
            painter->setPen(option->palette.color(QPalette::Window));
            painter->drawLine(r.topLeft(), r.topRight());
            painter->setPen(themeColour(QStringLiteral("ToolBar/FrameBottom"), 86, 86, 86));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->restore();
        }
    }
}

void QZORDarkModeStyle::drawSliderTicks(const QStyleOptionSlider *option, QPainter *painter,
                                        const QWidget *widget) const
{
    painter->save();
    painter->setPen(option->state & State_Enabled ? themeColour(QStringLiteral("Slider/TickColor"), 100, 100, 100)
                                                  : option->palette.color(QPalette::Disabled, QPalette::WindowText));
    const int tick = proxy()->pixelMetric(PM_SliderTickmarkOffset, option, widget);
    const int room = proxy()->pixelMetric(PM_SliderSpaceAvailable, option, widget);
    const int length = proxy()->pixelMetric(PM_SliderLength, option, widget);
    int interval = option->tickInterval;
    if (interval < 1) {
        interval = option->singleStep;
        if (sliderPositionFromValue(option->minimum, option->maximum, interval, room)
                - sliderPositionFromValue(option->minimum, option->maximum, 0, room)
            < 3)
            interval = option->pageStep;
    }
    if (interval < 1)
        interval = 1;
    const bool horizontal = option->orientation == Qt::Horizontal;
    const QRect r = option->rect;
    const int span = horizontal ? r.width() : r.height();
    for (int v = option->minimum; v <= option->maximum + 1;) {
        if (interval == 1 && v == option->maximum + 1)
            break;
        const int u = std::min(v, option->maximum);
        const int pos = sliderPositionFromValue(option->minimum, option->maximum, u, span - length, option->upsideDown)
                        + length / 2;
        const int e = (u == option->minimum || u == option->maximum) ? 1 : 2;
        if (horizontal) {
            if (option->tickPosition & QSlider::TicksAbove)
                painter->drawLine(pos, r.top() + e, pos, r.top() + tick);
            if (option->tickPosition & QSlider::TicksBelow)
                painter->drawLine(pos, r.bottom() - e, pos, r.bottom() - tick);
        } else {
            if (option->tickPosition & QSlider::TicksAbove)
                painter->drawLine(r.left() + e, pos, r.left() + tick, pos);
            if (option->tickPosition & QSlider::TicksBelow)
                painter->drawLine(r.right() - e, pos, r.right() - tick, pos);
        }
        if (v > std::numeric_limits<int>::max() - interval)
            break;
        v += interval;
    }
    painter->restore();
}

void QZORDarkModeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control == CC_ScrollBar && slider) {
        QStyleOptionSlider copy(*slider);
        const QColor b = slider->palette.color(QPalette::Button);
        if (slider->subControls & SC_ScrollBarGroove) {
            copy.palette.setColor(QPalette::Button, b.darker(120));
            copy.subControls = SC_ScrollBarGroove;
            QZORCommonProxyStyle::drawComplexControl(control, &copy, painter, widget);
        }
        copy.palette.setColor(QPalette::Button, b);
        copy.subControls = slider->subControls & ~SC_ScrollBarGroove;
        QZORCommonProxyStyle::drawComplexControl(control, &copy, painter, widget);
        return;
    }
    if (control == CC_Slider && slider && (slider->subControls & SC_SliderTickmarks)) {
        QStyleOptionSlider copy(*slider);
        copy.subControls &= ~SC_SliderTickmarks;
        QProxyStyle::drawComplexControl(control, &copy, painter, widget);
        drawSliderTicks(slider, painter, widget);
        return;
    }
    QZORFusionStyle::drawComplexControl(control, option, painter, widget);
}

QPixmap QZORDarkModeStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option,
                                          const QWidget *widget) const
{
    const QPixmap extension = extensionPixmap(pixmap);
    return extension.isNull() ? QZORFusionStyle::standardPixmap(pixmap, option, widget) : extension;
}

QIcon QZORDarkModeStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const QPixmap extension = extensionPixmap(icon);
    return extension.isNull() ? QZORFusionStyle::standardIcon(icon, option, widget) : QIcon(extension);
}

QPixmap QZORDarkModeStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                                               const QStyleOption *option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) == 0)
                continue;
            const int grey = (11 * qRed(px) + 16 * qGreen(px) + 5 * qBlue(px)) / 32;
            QColor c(grey, grey, grey);
            if (grey >= 150)
                c = c.darker(180);
            else if (grey > 100)
                c = c.darker(120);
            line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(px));
        }
    }
    return QPixmap::fromImage(image);
}
