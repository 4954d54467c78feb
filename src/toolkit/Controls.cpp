/*
 * Implements the thin controls. In Label::setCaption a self-sizing label refits first; the
 * described control's description is refreshed and the spoken text passed to announce() only when
 * a read-out pattern is set and the caption really changed, and the optional predicate can still
 * hold the announcement back. PictureBox re-picks a shared picture's pixmap for the screen's
 * density at each paint.
 */
#include "Controls.h"

#include "Announcement.h"

#include <QAccessible>

namespace varn {

Label::Label(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString &caption)
{
    // Compared before setText, so setting the same caption again tells nothing and leaves the
    // description as it was.
    const bool changed = caption != text();
    setText(caption);
    if (m_autoSize)
        resize(sizeHint());
    if (m_readOutPattern.isEmpty() || !changed)
        return;
    if (m_describes)
        m_describes->setAccessibleDescription(spokenCaption());
    // Without a predicate every change is told; with one, it judges the caption just set, which is
    // already in text().
    if (!m_tell || m_tell())
        announce(this, spokenCaption());
}

void Label::setReadOut(const QString &pattern, QWidget *describes)
{
    m_readOutPattern = pattern;
    m_describes = describes;
    if (m_describes)
        m_describes->setAccessibleDescription(spokenCaption());
}

QString Label::spokenCaption() const
{
    if (text().isEmpty())
        return {};
    // Example: pattern "残り %1" with caption "5分" gives "残り 5分".
    return m_readOutPattern.isEmpty() ? text() : m_readOutPattern.arg(text());
}

QString Label::statusText() const
{
    const QString spoken = spokenCaption();
    // Either part alone is returned as it is; when both exist, the spoken caption comes first and
    // the two are joined by an ideographic comma.
    if (m_statusNote.isEmpty() || spoken.isEmpty())
        return spoken.isEmpty() ? m_statusNote : spoken;
    return spoken + QStringLiteral("、") + m_statusNote;
}

void Label::setWindowStatus(bool status)
{
    m_windowStatus = status;
    // An interface made before it was a status is made again, as one.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
        iface && (iface->role() == QAccessible::StatusBar) != status)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize)
        resize(sizeHint());
}

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

CheckBox::CheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    // Clicking cannot reach the partial state; Grayed arises only when code sets that state.
    setTristate(false);
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return Checked;
    case Qt::PartiallyChecked:
        return Grayed;
    case Qt::Unchecked:
        break;
    }
    return Unchecked;
}

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    // Dropping the shared picture keeps paintEvent from replacing this plain pixmap.
    m_picture.reset();
    setPixmap(picture);
}

void PictureBox::setPicture(std::shared_ptr<ScreenPicture> picture)
{
    m_picture = std::move(picture);
    setPixmap(m_picture->forRatio(devicePixelRatioF()));
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (m_picture) {
        const QPixmap picture = m_picture->forRatio(devicePixelRatioF());
        // Only a pixmap with another cache key, as after a move to a screen of another density, is
        // set again.
        if (picture.cacheKey() != pixmap().cacheKey())
            setPixmap(picture);
    }
    QLabel::paintEvent(event);
}

void PictureBox::setTextAlternative(const QString &text)
{
    m_alternative = text.trimmed();
}

QString PictureBox::textAlternative() const
{
    return accessibleDescription().isEmpty() ? m_alternative : accessibleDescription();
}

Timer::Timer(QObject *parent) : QTimer(parent)
{
    // A coarse timer may fire up to 5 % late and drifts onto Qt's own second boundaries; the
    // clock counts only a tick that falls within second 0, so every tick keeps to its interval.
    setTimerType(Qt::PreciseTimer);
}

void Timer::setEnabled(bool enabled)
{
    // Enabling an enabled timer leaves its phase alone, as a running clock would.
    if (enabled && !isActive())
        start();
    else if (!enabled)
        stop();
}

} // namespace varn
