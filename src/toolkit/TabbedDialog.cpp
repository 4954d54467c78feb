#include "TabbedDialog.h"

#include "Colours.h"
#include "Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTimer>
#include <QVector>
#include <utility>

namespace varn {

TabbedDialog::TabbedDialog(const QStringList &captions, int tabsPerRow, QWidget *parent)
    : QWidget(parent), m_captions(captions), m_tabsPerRow(qMax(1, tabsPerRow))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, false);
    for (int i = 0; i < m_captions.size(); ++i) {
        m_descriptions.append(QString());
        m_notes.append(QStringList());
        m_flagged.append(false);
        m_dimmed.append(false);
        m_companions.append(QList<QPointer<QWidget>>());
        auto *pageWidget = new QWidget(this);
        pageWidget->setObjectName(QStringLiteral("page%1").arg(i));
        pageWidget->setVisible(i == 0);
        m_pages.append(pageWidget);
    }
    layoutPages();
}

TabbedDialog::~TabbedDialog()
{
    // Controls on the pages may still call back into the tabs as they go, so they go first, and
    // find no tabs left.
    qDeleteAll(std::exchange(m_pages, {}));
}

void TabbedDialog::setPageBuilder(std::function<void(int index)> build)
{
    m_buildPage = std::move(build);
}

int TabbedDialog::rowCount() const
{
    return (count() + m_tabsPerRow - 1) / m_tabsPerRow;
}

int TabbedDialog::tabAreaHeight() const
{
    return rowCount() * twips(tabHeightTwips);
}

QRect TabbedDialog::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int row = index / m_tabsPerRow;
    const int column = index % m_tabsPerRow;
    const int left = width() * column / m_tabsPerRow;
    const int right = width() * (column + 1) / m_tabsPerRow;
    const int height = twips(tabHeightTwips);
    return QRect(left, row * height, right - left, height);
}

int TabbedDialog::tabAt(const QPoint &pos) const
{
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

void TabbedDialog::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    QWidget *focus = QApplication::focusWidget();
    bool focusWasOnPage = m_pages[m_current]->isAncestorOf(focus);
    for (const QPointer<QWidget> &companion : std::as_const(m_companions[m_current])) {
        focusWasOnPage =
            focusWasOnPage || (companion && (companion == focus || companion->isAncestorOf(focus)));
    }
    m_pages[m_current]->hide();
    for (const QPointer<QWidget> &companion : std::as_const(m_companions[m_current])) {
        if (companion)
            companion->hide();
    }
    m_current = index;
    if (m_buildPage)
        m_buildPage(index);
    m_pages[m_current]->show();
    for (const QPointer<QWidget> &companion : std::as_const(m_companions[m_current])) {
        if (companion)
            companion->show();
    }
    if (focusWasOnPage)
        setFocus(Qt::OtherFocusReason);
    update();
    if (QAccessible::isActive()) {
        // As a tab bar does: the focus, which is on the current tab, moved with it.
        if (hasFocus())
            tellFocusedTab();
        QAccessibleEvent event(this, QAccessible::Selection);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT currentChanged(index);
}

void TabbedDialog::tellFocusedTab()
{
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(m_current);
    QAccessible::updateAccessibility(&event);
}

void TabbedDialog::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Qt tells the focus of the control as a whole once this returns; the current tab, which has
    // it, is told after that, so that a screen reader lands on the tab.
    if (QAccessible::isActive()) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                tellFocusedTab();
        });
    }
}

QString TabbedDialog::tabDescription(int index) const
{
    if (index < 0 || index >= count())
        return {};
    QStringList parts = m_notes[index];
    if (!m_descriptions[index].isEmpty())
        parts.prepend(m_descriptions[index]);
    return parts.join(QStringLiteral("、"));
}

void TabbedDialog::setTabDescription(int index, const QString &description)
{
    if (index < 0 || index >= count() || m_descriptions[index] == description)
        return;
    m_descriptions[index] = description;
    tellDescriptionChanged(index);
}

void TabbedDialog::setTabNote(int index, const QString &note, bool shown)
{
    if (index < 0 || index >= count() || note.isEmpty() || m_notes[index].contains(note) == shown)
        return;
    if (shown)
        m_notes[index].append(note);
    else
        m_notes[index].removeAll(note);
    tellDescriptionChanged(index);
}

void TabbedDialog::tellDescriptionChanged(int index)
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void TabbedDialog::setTabFlagged(int index, bool flagged)
{
    if (index < 0 || index >= count() || m_flagged[index] == flagged)
        return;
    m_flagged[index] = flagged;
    update(tabRect(index));
}

void TabbedDialog::setTabDimmed(int index, bool dimmed)
{
    if (index < 0 || index >= count() || m_dimmed[index] == dimmed)
        return;
    m_dimmed[index] = dimmed;
    update(tabRect(index));
}

namespace {

// Follows an indicator's own shown/hidden state, which changes even while its page is hidden.
class IndicatorWatch : public QObject {
public:
    IndicatorWatch(TabbedDialog *dialog, int index, QWidget *indicator, QString description)
        : QObject(indicator), m_dialog(dialog), m_index(index),
          m_description(std::move(description))
    {
        indicator->installEventFilter(this);
        follow(indicator);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            follow(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void follow(const QWidget *indicator)
    {
        if (m_dialog)
            m_dialog->setTabDescription(m_index, indicator->isHidden() ? QString() : m_description);
    }

    QPointer<TabbedDialog> m_dialog;
    int m_index;
    QString m_description;
};

} // namespace

void TabbedDialog::describeTabByIndicator(int index, QWidget *indicator, const QString &description)
{
    new IndicatorWatch(this, index, indicator, description);
}

void TabbedDialog::place(int pageIndex, QWidget *control, const QRect &twipsGeometry)
{
    QWidget *target = page(pageIndex);
    Q_ASSERT(target);
    if (control->parentWidget() != target)
        control->setParent(target);
    const QRect pixels = twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(),
                                   twipsGeometry.height());
    control->setGeometry(pixels.translated(0, -tabAreaHeight()));
}

void TabbedDialog::placeWithPage(int pageIndex, QWidget *control, const QRect &twipsGeometry)
{
    Q_ASSERT(page(pageIndex));
    if (control->parentWidget() != this)
        control->setParent(this);
    control->setGeometry(twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(),
                                   twipsGeometry.height()));
    control->raise();
    control->setVisible(pageIndex == m_current);
    m_companions[pageIndex].append(control);
}

QList<QWidget *> TabbedDialog::pageCompanions(int pageIndex) const
{
    QList<QWidget *> companions;
    for (const QPointer<QWidget> &companion : m_companions.value(pageIndex)) {
        if (companion)
            companions << companion.data();
    }
    return companions;
}

QSize TabbedDialog::sizeHint() const
{
    return QSize(400, 300);
}

void TabbedDialog::layoutPages()
{
    const QRect area(0, tabAreaHeight(), width(), qMax(0, height() - tabAreaHeight()));
    for (QWidget *p : std::as_const(m_pages))
        p->setGeometry(area);
}

void TabbedDialog::resizeEvent(QResizeEvent *)
{
    layoutPages();
}

void TabbedDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, tabAreaHeight(), width(), height() - tabAreaHeight());
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);

    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        tab.initFrom(this);
        tab.rect = tabRect(i);
        tab.text = m_captions[i];
        tab.shape = QTabBar::RoundedNorth;
        const int column = i % m_tabsPerRow;
        const int lastInRow = qMin(count(), (i / m_tabsPerRow + 1) * m_tabsPerRow) - 1;
        if (column == 0 && i == lastInRow)
            tab.position = QStyleOptionTab::OnlyOneTab;
        else if (column == 0)
            tab.position = QStyleOptionTab::Beginning;
        else if (i == lastInRow)
            tab.position = QStyleOptionTab::End;
        else
            tab.position = QStyleOptionTab::Middle;
        tab.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (i == m_current) {
            tab.state |= QStyle::State_Selected;
            if (hasFocus())
                tab.state |= QStyle::State_HasFocus;
        }
        // The shape comes from the style; the caption is centred on the whole tab, since the
        // style's padding would clip captions that fit a tab of this width.
        style()->drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, this);
        const QRect textRect = tab.rect.adjusted(1, 1, -1, 0);
        painter.save();
        painter.setClipRect(textRect);
        QPalette captionPalette = tab.palette;
        if (m_dimmed[i]) {
            // Halfway to the background, whatever the style makes of a disabled caption.
            captionPalette.setColor(QPalette::WindowText,
                                    mixed(captionPalette.color(QPalette::WindowText),
                                          captionPalette.color(QPalette::Window), 0.5));
        }
        style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextSingleLine,
                              captionPalette, isEnabled(), tab.text, QPalette::WindowText);
        painter.restore();
        if (m_flagged[i]) {
            // A corner turned down: seen without colour, and clear of the centred caption.
            const int side = qMax(4, tab.rect.height() / 4);
            const QPoint corner = tab.rect.topRight() + QPoint(-2, 2);
            const QPolygon flag{corner, corner - QPoint(side, 0), corner + QPoint(0, side)};
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tab.palette.color(QPalette::WindowText));
            painter.drawPolygon(flag);
            painter.restore();
        }
        if (i == m_current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = textRect.adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void TabbedDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(index);
}

void TabbedDialog::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        setCurrentIndex((m_current + (back ? count() - 1 : 1)) % count());
        return;
    }
    if (hasFocus() && !ctrl) {
        switch (key) {
        case Qt::Key_Left:
            setCurrentIndex(m_current - 1);
            return;
        case Qt::Key_Right:
            setCurrentIndex(m_current + 1);
            return;
        case Qt::Key_Up:
            setCurrentIndex(m_current - m_tabsPerRow);
            return;
        case Qt::Key_Down:
            setCurrentIndex(m_current + m_tabsPerRow);
            return;
        case Qt::Key_Home:
            setCurrentIndex(0);
            return;
        case Qt::Key_End:
            setCurrentIndex(count() - 1);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace varn
