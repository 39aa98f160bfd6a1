/*
 * Drives one form field through a table of difficult texts and checks the database, the message
 * boxes and the field after each save. For each text the form is opened, the box filled, the
 * answers queued and the save run; then the row counts and the boxes shown tell a stored text from
 * a refused one. The form is then unloaded and the table put back, so that each count starts
 * afresh. The form, the save and the cleaning are callbacks of the field's description.
 */
#include "database/testing/TextosHostis.h"

#include "common/Globals.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/testing/ScriptedBoxes.h"

#include <QApplication>

namespace database::testing {

namespace {

using namespace platform;

// Table and condition are joined into the SQL as they stand; only the values are bound to its ?
// marks.
qint64 conta(const CampoHostil &c, const QString &condicao = QString(), const QVariantList &valores = {})
{
    const data::Recordset rs(gConexao, "Select Count(*) From " + c.tabela + condicao, valores);
    return rs.value(0).toLong();
}

// The text goes as a bound value, so quotes and line breaks in it cannot alter the query.
qint64 guardados(const CampoHostil &c, const QString &texto)
{
    return conta(c, " Where " + c.coluna + " = ?", {texto});
}

// A negative index accepts the first text box of that name. With none found the test is marked
// failed but runs on, so callers must check for null.
forms::TextBox *caixaDe(forms::Form &f, const char *nome, int indice)
{
    for (forms::Control *controle : f.Controls())
        if (controle->Name() == QLatin1String(nome) && (indice < 0 || controle->Index() == indice))
            if (auto *caixa = dynamic_cast<forms::TextBox *>(controle))
                return caixa;
    ADD_FAILURE() << "no text box " << nome;
    return nullptr;
}

// Puts the text into the field and saves; the boxes the save showed.
QStringList salva(const CampoHostil &c, forms::ScriptedBoxes &boxes, const QString &texto, const QString &recusa,
                  forms::TextBox *&caixa, forms::Form **form = nullptr)
{
    forms::Form &f = c.abre();
    if (form)
        *form = &f;
    caixa = caixaDe(f, c.caixa, c.indice);
    if (!caixa)
        return {};
    caixa->setText(texto);
    // Answers are queued before the save, in the order its boxes appear: its own questions first,
    // the refusal last.
    for (const QString &pergunta : c.perguntas)
        boxes.answer(forms::vbYes, pergunta);
    if (!recusa.isEmpty())
        boxes.answer(forms::vbOK, recusa);
    // The list of box texts keeps growing, so only those past this mark belong to this save.
    const qsizetype antes = boxes.texts().size();
    c.salva();
    return boxes.texts().mid(antes);
}

void fecha(const CampoHostil &c)
{
    forms::Form &f = c.abre();
    f.Unload();
    if (c.limpa)
        c.limpa();
}

} // namespace

void percorreTextosHostis(const CampoHostil &c, forms::ScriptedBoxes &boxes)
{
    if (c.limpa)
        c.limpa();
    for (const TextoHostil &t : textosHostis()) {
        SCOPED_TRACE(t.caso);
        const qint64 antes = conta(c);
        const QString recusa = t.nomeado.isEmpty() ? QString() : recusaDoCaractere(c.campo, t);
        forms::TextBox *caixa = nullptr;
        forms::Form *form = nullptr;
        const QStringList caixas = salva(c, boxes, t.texto, recusa, caixa, &form);
        if (!caixa)
            return;
        if (recusa.isEmpty()) {
            for (const QString &b : caixas)
                EXPECT_FALSE(b.contains(QStringLiteral("banco de dados"))) << b.toStdString();
            EXPECT_EQ(guardados(c, t.texto), 1);
        } else {
            // Both refusal wordings contain this phrase, so the filter drops the save's own
            // questions and leaves exactly one refusal.
            EXPECT_EQ(caixas.filter(QStringLiteral("banco de dados")), QStringList(recusa));
            EXPECT_EQ(conta(c), antes);
            // The form object outlives an unload; its controls do not.
            ASSERT_TRUE(form->isLoaded());
            // A box that takes no focus (disabled) is told by the refusal alone.
            if (caixa->Enabled()) {
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(caixa));
                // For "Loja " and an emoji, units 0 to 4 are plain and the surrogate pair is
                // selected from 5, length 2.
                EXPECT_EQ(caixa->SelStart(), t.posicao);
                EXPECT_EQ(caixa->SelLength(), t.tamanho);
            }
            EXPECT_EQ(caixa->Text(), t.texto);
        }
        fecha(c);
    }
    // Longer than the column: refused whole, never cut but by the box's own
    // maximum, and then stored as the box shows it.
    {
        SCOPED_TRACE("10.000 caracteres");
        const qint64 antes = conta(c);
        forms::TextBox *caixa = nullptr;
        if (c.proprio > 0) {
            salva(c, boxes, textoLongo(), QString(), caixa);
            // With a box maximum of 50, the row must hold the first 50 letters.
            EXPECT_EQ(guardados(c, textoLongo().left(c.proprio)), 1);
        } else {
            const QString recusa = recusaDoTamanho(c.campo, 10000, c.maximo);
            forms::Form *form = nullptr;
            const QStringList caixas = salva(c, boxes, textoLongo(), recusa, caixa, &form);
            EXPECT_EQ(caixas.filter(QStringLiteral("banco de dados")), QStringList(recusa));
            EXPECT_EQ(conta(c), antes);
            ASSERT_TRUE(form && form->isLoaded());
            if (caixa) {
                EXPECT_EQ(caixa->Text(), textoLongo());
                if (caixa->Enabled())
                    EXPECT_EQ(caixa->SelStart(), c.maximo);
            }
        }
        fecha(c);
    }
    // The form goes on.
    forms::TextBox *caixa = nullptr;
    salva(c, boxes, QStringLiteral("Loja"), QString(), caixa);
    EXPECT_EQ(guardados(c, QStringLiteral("Loja")), 1);
    fecha(c);
    // Checks the boxes of the whole run, not just the last save.
    semPalavrasDoMotor(boxes.texts());
}

} // namespace database::testing
