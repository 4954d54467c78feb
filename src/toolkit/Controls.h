#pragma once

#include "Pictures.h"
#include "RuntimeError.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>

namespace varn {

// Thin controls over the Qt widgets, with the operations the handlers use.

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    // A self-sizing label grows and shrinks to fit its caption, keeping its top-left corner.
    void setAutoSize(bool autoSize);

    // A read-out: each new caption is told to assistive technology at once, in the pattern (%1
    // stands for the caption), since a sighted student sees it change wherever the focus is; an
    // empty caption is not told. The control given, if any, carries the told text as its
    // description, so that it is heard again with that control.
    void setReadOut(const QString &pattern, QWidget *describes = nullptr);
    // Which new captions are told: all, unless this says otherwise for the caption just set (a
    // clock tells a few of its times, not every one).
    void setReadOutWhen(std::function<bool()> tell) { m_tell = std::move(tell); }
    // The caption as it is told: the read-out's pattern filled, or empty while there is no caption.
    QString spokenCaption() const;
    // What the window's status reads: the spoken caption, and after it the note, if any.
    void setStatusNote(const QString &note) { m_statusNote = note; }
    QString statusText() const;
    // The read-out is also the window's status, which a screen reader reads on demand.
    void setWindowStatus(bool status);
    bool isWindowStatus() const { return m_windowStatus; }

private:
    bool m_autoSize = false;
    QString m_readOutPattern;
    std::function<bool()> m_tell;
    QString m_statusNote;
    QPointer<QWidget> m_describes;
    bool m_windowStatus = false;
};

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    enum Value { Unchecked = 0, Checked = 1, Grayed = 2 };
    explicit CheckBox(const QString &caption, QWidget *parent = nullptr);
    int value() const;
};

// Draws its picture from its own top-left corner at natural size; the box clips the rest.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    // Shows the picture drawn for the density of the box's screen, and follows the box to a
    // screen of another density.
    void setPicture(std::shared_ptr<ScreenPicture> picture);
    bool hasPicture() const { return m_picture || !pixmap().isNull(); }

    // The picture's text alternative, for those who cannot see it: the accessible description
    // when one is set, else the text given here (trimmed); empty when none was given.
    void setTextAlternative(const QString &text);
    QString textAlternative() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<ScreenPicture> m_picture;
    QString m_alternative;
};

class Timer : public QTimer {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    void setEnabled(bool enabled);
    bool isEnabled() const { return isActive(); }
};

// Controls sharing one name, reached by Index. A missing Index is a run-time error.
template <typename T> class ControlArray {
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    void add(int index, T *control) { m_items[index] = control; }

    T *item(int index) const
    {
        const auto it = m_items.find(index);
        if (it == m_items.end() || it->second.isNull())
            throw RuntimeError(RuntimeError::NoSuchElement,
                               QStringLiteral("コントロール配列の要素 '%1' は存在しません。(%2)")
                                   .arg(index)
                                   .arg(m_name));
        return it->second.data();
    }

    // Unloads one element: the control is destroyed and its Index becomes free.
    void unload(int index)
    {
        const auto it = m_items.find(index);
        if (it == m_items.end())
            return;
        delete it->second.data();
        m_items.erase(it);
    }

    int count() const { return static_cast<int>(m_items.size()); }
    bool contains(int index) const
    {
        const auto it = m_items.find(index);
        return it != m_items.end() && !it->second.isNull();
    }

private:
    QString m_name;
    std::map<int, QPointer<T>> m_items;
};

} // namespace varn
