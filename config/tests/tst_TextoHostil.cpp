// Hostile texts through every text field the window writes into qel.ini:
// each is kept as shown, or refused in words naming the field with the file
// left as it was and no success said; a line break never becomes a line of
// its own.
#include "Ambiente.h"
#include "Configuracoes.h"

#include "platform/forms/TextBox.h"

#include <QLineEdit>
#include <functional>

using namespace platform;

namespace {

struct Hostil {
    const char *nome;
    QString texto;
    bool cabe; // a line of qel.ini holds it
};

std::vector<Hostil> hostis()
{
    return {
        {"emoji", QString::fromUtf8("C:\\QEL\\X\xF0\x9F\x98\x80"), false},
        {"letra de 4 bytes", QString::fromUtf8("C:\\QEL\\\xF0\x9D\x92\x9C"), false},
        {"O com acento duplo", QString::fromUtf8("C:\\QEL\\\xC5\x90"), false},
        {"NUL", QString("C:\\QEL") + QChar(0) + "X", false},
        {"U+202E", QString("C:\\QEL") + QChar(0x202E) + "X", false},
        {"surrogate sozinho", QString("C:\\QEL") + QChar(0xD83D) + "X", false},
        {"CR LF", "C:\\QEL\\X\r\nparViaImpressao  :9", false},
        {"LF", "C:\\QEL\\X\nparViaImpressao  :9", false},
        {"10.000 caracteres", QString(10000, 'A'), true},
        {"SQL", "x'; Drop Table Comanda; --", true},
        {"formatos", "%1 %s %n %d", true},
        {"acentos do Windows", QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xC3\xA7"), true},
    };
}

class TextoHostil : public Ambiente {
protected:
    // The window's text boxes, in the order of its children.
    static QList<forms::TextBox *> caixas(frmConfiguraINI &f)
    {
        QList<forms::TextBox *> l;
        for (QLineEdit *e : f.findChildren<QLineEdit *>())
            if (auto *c = dynamic_cast<forms::TextBox *>(e))
                l << c;
        return l;
    }
    void SetUp() override
    {
        Ambiente::SetUp();
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
    }
};

} // namespace

TEST_F(TextoHostil, EachTextFieldKeepsAHostileTextAsShownOrRefusesItInWordsWritingNothing)
{
    boxes.acknowledgeOkBoxes();
    // The fields: every box marked with its own name whose mark reaches the file.
    auto janela = abre();
    checkoutCompleto(*janela);
    const QList<forms::TextBox *> todas = caixas(*janela);
    QStringList nomes;
    for (int i = 0; i < todas.size(); ++i) {
        forms::TextBox *c = todas.at(i);
        if (!c->Enabled() || c->isReadOnly())
            continue;
        SCOPED_TRACE(c->objectName().toStdString());
        const QString antes = c->Text();
        c->setText("MARCA" + QString::number(i) + "_");
        const bool gravou = janela->GeraArquivoIni("1");
        const QStringList arquivo = linhas();
        c->setText(antes);
        if (gravou && std::any_of(arquivo.begin(), arquivo.end(),
                                  [&](const QString &l) { return l.contains("MARCA" + QString::number(i) + "_"); }))
            nomes << QString::number(i);
    }
    janela.reset();
    ASSERT_GE(nomes.size(), 20) << nomes.join(',').toStdString();

    for (const QString &indice : nomes) {
        // Each case starts from a window as just opened over the file the
        // fixture wrote: the window of the case before serves again when it
        // shows just what that one showed, and the file is put back byte for
        // byte; otherwise a new window opens.
        std::unique_ptr<frmConfiguraINI> f;
        std::map<QString, QString> comoAberta;
        QByteArray antes;
        for (const Hostil &h : hostis()) {
            if (!f || estado(*f) != comoAberta) {
                f.reset();
                gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
                f = abre();
                checkoutCompleto(*f);
                ASSERT_TRUE(f->GeraArquivoIni("1"));
                antes = bytes();
                comoAberta = estado(*f);
            } else {
                gravaBytes(antes);
            }
            forms::TextBox *c = caixas(*f).at(indice.toInt());
            const QString legenda = c->property(frmConfiguraINI::kLegenda).toString();
            const QString campo = c->objectName() + "(" + legenda + ")";
            SCOPED_TRACE((campo + " / " + h.nome).toStdString());
            const QString mostrado = c->Text();
            // Whatever the case finds, the box shows its text again after it.
            struct Devolve {
                forms::TextBox *caixa;
                QString texto;
                ~Devolve() { caixa->setText(texto); }
            } devolve{c, mostrado};
            c->setText(h.texto);
            if (c->Text() != h.texto && !h.cabe) {
                // The box itself did not take the text whole (its length or its
                // kind): what it shows is what is written, if anything.
                continue;
            }
            const int caixasAntes = int(boxes.texts().size());
            const bool gravou = f->GeraArquivoIni("");
            const QStringList ditas = boxes.texts().mid(caixasAntes);
            if (gravou) {
                // Kept as shown: a line holds the text whole, and no line
                // came of it but its own.
                const QStringList arquivo = linhas();
                EXPECT_TRUE(h.cabe) << ditas.join('|').toStdString();
                EXPECT_TRUE(std::any_of(arquivo.begin(), arquivo.end(),
                                        [&](const QString &l) { return l.endsWith(c->Text()); }));
                EXPECT_FALSE(arquivo.contains("parViaImpressao  :9"));
                EXPECT_TRUE(ditas.join('|').contains("sucesso"));
            } else {
                // Refused in words naming the field; the file as it was, no success said.
                EXPECT_EQ(bytes(), antes);
                ASSERT_FALSE(ditas.isEmpty());
                EXPECT_FALSE(ditas.join('|').contains("sucesso"));
                const QString palavras = ditas.last();
                EXPECT_TRUE(!legenda.isEmpty() ? palavras.contains(legenda) : palavras.contains("O campo da linha"))
                    << palavras.toStdString();
                EXPECT_FALSE(palavras.contains("MARCA"));
            }
        }
    }
}

// A qel.ini saved, read back into the window and saved again is the same
// file, line for line, with texts that are the hostile ones a line holds.
TEST_F(TextoHostil, AFileSavedAndReadBackIsTheSameLineForLine)
{
    boxes.acknowledgeOkBoxes();
    auto janela = abre();
    checkoutCompleto(*janela);
    janela->txtRepresentante->setText("%1 %s %n %d");
    janela->txtCAMINHOIMPRESSORA->setText("x'; Drop Table Comanda; --");
    janela->txtCaminhoBackup[0]->setText(QString::fromUtf8("C:\\C\xC3\xB3pias \xE2\x82\xAC"));
    ASSERT_TRUE(janela->GeraArquivoIni("1"));
    const QStringList primeira = linhas();
    janela.reset();
    auto lida = abre();
    ASSERT_TRUE(lida->GeraArquivoIni("1"));
    EXPECT_EQ(linhas(), primeira);
    EXPECT_TRUE(primeira.contains("REPRESENTANTE   :%1 %s %n %d"));
}
