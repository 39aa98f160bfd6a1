// The promotion key, the quantity binding by unit and the card limit.
#include "main/terminal/RegrasItem.h"

#include <gtest/gtest.h>

// The key keeps the time but dates the morning 01/21/2000 and noon onwards 01/20/2000, so 00:00:00
// sorts just after 23:59:59 and a span across midnight stays in order.
TEST(RegrasItem, PromotionKeyByHalfOfTheDay)
{
    EXPECT_EQ(RegrasItem::ChavePromocao(QTime(11, 59, 59)), "01/21/2000 11:59:59");
    EXPECT_EQ(RegrasItem::ChavePromocao(QTime(12, 0, 0)), "01/20/2000 12:00:00");
    EXPECT_EQ(RegrasItem::ChavePromocao(QTime(0, 0, 0)), "01/21/2000 00:00:00");
    EXPECT_EQ(RegrasItem::ChavePromocao(QTime(23, 59, 59)), "01/20/2000 23:59:59");
}

TEST(RegrasItem, QuantityBindingByUnit)
{
    EXPECT_EQ(RegrasItem::TagQuantidade("N", "11"), "C(I+12)\"");
    EXPECT_EQ(RegrasItem::TagQuantidade("", ""), "C(I+12)\"");
    // With "S" the second argument picks the decimals: "12" gives two, while "14" and an empty one
    // give three.
    EXPECT_EQ(RegrasItem::TagQuantidade("S", "12"), " C(NU018#########0.00)");
    EXPECT_EQ(RegrasItem::TagQuantidade("S", "14"), " C(NU018#########0.000)");
    EXPECT_EQ(RegrasItem::TagQuantidade("S", ""), " C(NU018#########0.000)");
}

TEST(RegrasItem, CardLimitInCents)
{
    using RegrasItem::Limite;
    struct Caso {
        double total, linha, liberado;
        Limite esperado;
    };
    // Total plus line is held against 100, or a higher released amount: 80 + 20 meets it and
    // blocks, 80 + 30 is refused, 120 + 20 passes under 150.
    const Caso casos[] = {
        {80, 20, 0, Limite::Bloqueia},   {80, 30, 0, Limite::Recusa},     {120, 20, 150, Limite::Aceita},
        {140, 20, 150, Limite::Recusa},  {90, 5, 0, Limite::Aceita},      {99.98, 0.01, 0, Limite::Aceita},
        {100, 0.01, 0, Limite::Recusa},  {0.1 + 0.2, 99.7, 0, Limite::Bloqueia},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RegrasItem::VerificaLimite(c.total, c.linha, 100, c.liberado), c.esperado)
            << c.total << " + " << c.linha << " released " << c.liberado;
    // A limit of zero still refuses; it does not mean unlimited.
    EXPECT_EQ(RegrasItem::VerificaLimite(0, 1, 0, 0), Limite::Recusa);
}
