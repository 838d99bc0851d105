// A whole-number spin field whose text may hold anything: typing is filtered, pasting is not, and
// the value is read from the text when it is needed.
#pragma once

#include <QAbstractSpinBox>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    void setMinimum(int minimum) { minimum_ = minimum; }
    int maximum() const { return maximum_; }
    void setMaximum(int maximum) { maximum_ = maximum; }

    // The text as a whole number: optional blanks, an optional sign, decimal digits. Any other
    // text reads as the minimum, unclamped, and stays as it is.
    //   "7" -> 7;  " -3" -> -3;  "25" -> 25;  "3.5" -> 2;  "" -> 2;  "99999999999" -> 2
    int value() const;
    // Writes the value, clamped to minimum..maximum, as plain digits.
    void setValue(int value);
    // A whole number outside minimum..maximum is replaced by the nearer bound; other text stays.
    void clampValue();

    void stepBy(int steps) override;

signals:
    // Emitted with every beep, so that a refused key can be observed.
    void beeped();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool accepts(QChar typed) const;
    void beep();

    int minimum_ = 0;
    int maximum_ = 0;
};
