// The tool bar's field for searching the help.
#pragma once

#include <QLineEdit>

#include <functional>

class CWebSearchEdit : public QLineEdit {
public:
    /// Enter and the field's button call `search`.
    explicit CWebSearchEdit(std::function<void(const QString&)> search, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnBrowse() { search(text()); }

    std::function<void(const QString&)> search;
};
