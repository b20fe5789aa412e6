#pragma once
// Answers the question boxes of an export as the user does, by their buttons.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

// While it lives, presses the button named `bouton` of each question box that shows, counting them and
// keeping the last one's text.
class RepondeurQuestions {
public:
    explicit RepondeurQuestions(const char* bouton) {
        guet_.setInterval(5);
        QObject::connect(&guet_, &QTimer::timeout, [this, bouton] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible())
                return;
            ++questions;
            texte = boite->text();
            if (auto* b = boite->findChild<QPushButton*>(QLatin1String(bouton)))
                QTest::mouseClick(b, Qt::LeftButton);
        });
        guet_.start();
    }

    int questions = 0;
    QString texte;

private:
    QTimer guet_;
};
