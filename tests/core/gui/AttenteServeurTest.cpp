#include "core/gui/AttenteServeur.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

// The busy cursor and the status line last as long as the wait, and go with it.
TEST(AttenteServeur, CurseurEtLigneDEtatLeTempsDeLAttente) {
    QStringList lignes;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        AttenteServeur attente(QStringLiteral("Waiting"), [&](const QString& l) { lignes << l; });
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(lignes, QStringList{QStringLiteral("Waiting")});
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("Waiting"), QString()}));
}
