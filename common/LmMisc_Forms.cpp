// Form sizing, the required-field check, combo filling and the small value
// routines of LmMisc.
#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

using namespace platform;


namespace {

// These endings begin with a blank because they are joined straight onto the field's label.
const QString kObrigatorio = QStringLiteral(" é de preenchimento obrigatório!!!");
const QString kZero = QStringLiteral(" não pode ser 0 (ZERO)!!!");
const QString kInvalido = QStringLiteral(" é um numero invalido!!!");
const QString kSemFoco = QStringLiteral("Não é possível dar foco a este controle!");

// Trim as the system's code trims: blanks only.
QString apara(const QString &texto)
{
    // QString::trimmed would also drop tabs and line breaks; here they stay, so a box holding only
    // a tab counts as filled.
    int inicio = 0;
    int fim = int(texto.size());
    while (inicio < fim && texto.at(inicio) == ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// The statement in upper case, its quoted literals as written: a literal is
// a value, and upper-casing it would change what the query finds.
QString maiusculasForaDeLiterais(const QString &sql)
{
    QString out;
    bool literal = false;
    // The flag flips at each apostrophe. A doubled one inside a literal closes and reopens it at
    // once, so the text after it is still kept as written.
    for (const QChar c : sql) {
        if (c == '\'')
            literal = !literal;
        out += literal || c == '\'' ? c : c.toUpper();
    }
    return out;
}

// One fixed list. With comDado each item also stores its 1-based position as item datum, so
// "Viúvo(a)", third in its list, carries 3; changing the order of such a list changes the codes.
struct ListaFixa {
    QStringList itens;
    bool comDado;
};

// Gives a pointer into a static table that lives as long as the program, or null for a code
// outside 1 to 4. The caller must not delete it.
const ListaFixa *listaFixa(qint16 lista)
{
    static const ListaFixa listas[] = {
        {{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "FN", "GO", "MA", "MG", "MS", "MT",
          "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"},
         false},
        {{QStringLiteral("Solteiro(a)"), QStringLiteral("Desquitado(a)"), QStringLiteral("Viúvo(a)"),
          QStringLiteral("Divorciado(a)"), QStringLiteral("Casado(a) com brasileiro(a) nato(a)"),
          QStringLiteral("Casado(a) com brasileiro(a) naturalizado(a)"), QStringLiteral("Casado(a) com estrangeiro(a)")},
         true},
        {{QStringLiteral("Brasileiro(a) Nato(a)"), QStringLiteral("Brasileiro(a) Naturalizado(a)"),
          QStringLiteral("Estrangeiro(a)")},
         true},
        {{QStringLiteral("Normal"), QStringLiteral("Profissional de Mercado"), QStringLiteral("Residente no Exterior"),
          QStringLiteral("Investidor do Mercosul")},
         true},
    };
    return lista >= 1 && lista <= 4 ? &listas[lista - 1] : nullptr;
}

} // namespace

namespace LmMisc {

// ---- forms -------------------------------------------------------------------

void CentraForm(forms::Form *form)
{
    double largura = 0;
    double altura = 0;
    // The size comes first because the centring below reads the form's Width and Height.
    if (LeTamanhoForm(form, largura, altura)) {
        form->setWidth(int(largura));
        form->setHeight(int(altura));
    }
    // An MDI child centres in the client area of the main window (also while
    // it loads, before its window is there); any other form on the screen.
    QSize tamanho;
    auto *janela = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    forms::MdiMainForm *principal = forms::mdiMainForm();
    if (janela && janela->mdiArea()) {
        tamanho = janela->mdiArea()->viewport()->size();
    } else if (form->MDIChild() && principal && principal != form && principal->isLoaded()) {
        // The test against form keeps the main window from being centred inside itself.
        tamanho = principal->mdiArea()->viewport()->size();
    } else {
        const QScreen *tela = QGuiApplication::primaryScreen();
        tamanho = tela ? tela->geometry().size() : QSize(0, 0);
    }
    // Pixels are turned into twips to match the form's size: an area 12000 twips wide and a form
    // of 7440 give a left edge of 2280. A form larger than the area gets a negative position.
    // place takes pixels, so the result is divided back.
    const double esquerda = (tamanho.width() * forms::TwipsPerPixel - double(form->Width())) / 2;
    const double topo = (tamanho.height() * forms::TwipsPerPixel - double(form->Height())) / 2;
    form->place(QPoint(qRound(esquerda / forms::TwipsPerPixel), qRound(topo / forms::TwipsPerPixel)));
}

namespace {

// The field that failed takes the focus, and the message says why.
void recusa(forms::Control *controle, QString mensagem)
{
    // The focus moves before the message box opens. A disabled control gets the extra line about
    // the focus instead; one that is enabled but hidden gets the plain message.
    if (controle->Enabled()) {
        if (controle->Visible())
            controle->SetFocus();
    } else {
        mensagem += QChar(13) + kSemFoco;
    }
    forms::MsgBox(mensagem, forms::vbExclamation);
}

} // namespace

// Walks the controls and stops at the first refusal, so a form with several bad fields reports
// them one per attempt. True means refused: the caller must not save.
bool ConsisteCampos(forms::Form *form, QString &operacao, const QString &grupo)
{
    operacao = operacao.left(1);
    for (forms::Control *controle : form->Controls()) {
        const forms::ControlKind tipo = controle->kind();
        if (tipo != forms::ControlKind::TextBox && tipo != forms::ControlKind::MaskEdBox &&
            tipo != forms::ControlKind::ComboBox)
            continue;
        // A control without a B section reads as "" here, so it is left out whenever a group is
        // asked for.
        if (!grupo.isEmpty() && LeTag("B", controle->object()).toUpper() != grupo.toUpper())
            continue;
        // For a text or masked box, D is a new-record flag, a number flag and the label. LeTag
        // upper-cases it, so "01Valor" arrives as "01VALOR": the number flag is "1", the label
        // "VALOR", and a typed 0 is refused with "VALOR não pode ser 0 (ZERO)!!!".
        const QString d = LeTag("D", controle->object());
        // A numeric code takes a number: a text that is none (pasted, or put
        // there by code) is refused here with one word, before any write.
        if (tipo != forms::ControlKind::ComboBox && LmFMT::codigoNumerico(controle)) {
            const QString valor = apara(forms::textControlOf(controle->object())->Text());
            if (!valor.isEmpty() && !vb::IsNumeric(vb::Variant(valor))) {
                recusa(controle, d.isEmpty() ? LmFMT::avisoSomenteNumeros() : d.mid(2) + kInvalido);
                return true;
            }
        }
        // The number check above has to stay before this exit and the next one: it also covers
        // code boxes that have no D section or are exempt on a new record.
        if (d.isEmpty())
            continue;
        // A leading "1" frees the field while a record is being created: with "N" it is skipped,
        // with "E" it is checked.
        if (d.left(1) == "1" && operacao == "N")
            continue;

        auto *texto = forms::textControlOf(controle->object());
        int n = 0;
        QString z;
        QString rotulo;
        if (tipo == forms::ControlKind::ComboBox) {
            auto *combo = dynamic_cast<forms::ComboBox *>(controle);
            // Keeps the number check further down off for combos, so texto is not used for them.
            z = "0";
            rotulo = d.mid(3);
            // A combo's D has one character more before the label. With "L" the text must not be
            // blank; otherwise the third character is the lowest list index accepted. "0N1GRUPO"
            // refuses index 0, such as an empty first item, while a 0 there refuses only -1, no
            // selection.
            if (d.mid(1, 1) == "L")
                n = int(apara(combo->Text()).size());
            else
                n = combo->ListIndex() < vb::Val(d.mid(2, 1)) ? 0 : 1;
        } else if (tipo == forms::ControlKind::MaskEdBox) {
            auto *mascara = dynamic_cast<forms::MaskEdBox *>(controle);
            const bool incluia = mascara->PromptInclude();
            // Without this the mask's prompt characters would be counted as typed text and an
            // untouched box would pass as filled. The setting is put back right after the reading.
            mascara->setPromptInclude(false);
            n = int(apara(mascara->Text()).size());
            if (incluia)
                mascara->setPromptInclude(true);
            z = d.mid(1, 1);
            rotulo = d.mid(2);
        } else {
            n = int(apara(texto->Text()).size());
            z = d.mid(1, 1);
            rotulo = d.mid(2);
        }

        QString mensagem;
        if (n == 0) {
            mensagem = rotulo + kObrigatorio;
        } else if (z == "1") {
            const QString valor = texto->Text();
            if (!vb::IsNumeric(vb::Variant(valor)))
                mensagem = rotulo + kInvalido;
            else if (vb::CDbl(vb::Variant(valor)) == 0)
                mensagem = rotulo + kZero;
        }
        if (mensagem.isEmpty())
            continue;
        recusa(controle, mensagem);
        return true;
    }
    return false;
}

bool ConsisteCampos(forms::Form *form, const QString &operacao, const QString &grupo)
{
    // The other overload cuts its operation to one character; the copy keeps that from the
    // caller's text.
    QString copia = operacao;
    return ConsisteCampos(form, copia, grupo);
}

// ---- combos ------------------------------------------------------------------

void InsereDadosCb(forms::ComboBox *combo, const QString &sql, QString &primeiro, const QString &selecao)
{
    data::Recordset rs;
    try {
        // Opened before the combo is cleared, so a failing query leaves the old items in place.
        rs.Open(gConexao, sql);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("Lumetra(InsereDadosCb)"));
        return;
    }
    combo->Clear();
    if (primeiro.isEmpty())
        primeiro = "N";
    if (primeiro == "S")
        combo->AddItem(QString(), 0);
    else if (primeiro != "N")
        combo->AddItem(primeiro, 0);

    // The sort column's name is known only once the query has run, so an unsorted statement is run
    // a second time with it. An empty result skips the second run.
    if (!rs.empty() && !sql.toUpper().contains("ORDER BY")) {
        const QString coluna = rs.Field(0).Name;
        rs.Close();
        try {
            // "select Nome from T where Uf='sp'" becomes "SELECT NOME FROM T WHERE UF='sp' Order
            // by Nome" when the field is named Nome. If this run fails, the combo is already
            // cleared and holds at most the first item.
            rs.Open(gConexao, maiusculasForaDeLiterais(sql) + " Order by " + coluna);
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), QStringLiteral("Lumetra(InsereDadosCb)"));
            return;
        }
    }
    for (; !rs.empty() && !rs.EOF_(); rs.MoveNext()) {
        combo->AddItem(rs.value(0).toString());
        const vb::Variant dado = rs.value(1);
        // Raised outside the try blocks, so a Null datum reaches the caller as error 94 with the
        // list partly filled.
        if (dado.isNull())
            throw vb::Error(94, QStringLiteral("Uso inválido de Null"));
        // NewIndex is where the item just added landed, which in a sorted combo need not be the
        // end. Val turns a text without leading digits into 0.
        combo->setItemData(combo->NewIndex(), vb::CLng(vb::Variant(vb::Val(dado.toString()))));
    }
    if (!selecao.isEmpty())
        combo->setListIndex(vb::CLng(vb::Variant(selecao)));
    rs.Close();
}

void InsereDadosCb(forms::ComboBox *combo, const QString &sql, const QString &primeiro, const QString &selecao)
{
    // An empty primeiro is rewritten to "N" by the other overload, so it gets a copy.
    QString copia = primeiro;
    InsereDadosCb(combo, sql, copia, selecao);
}

void PreencheCbsEstaticos(forms::ComboBox *combo, qint16 lista, const QString &texto)
{
    if (const ListaFixa *fixa = listaFixa(lista)) {
        for (int i = 0; i < fixa->itens.size(); ++i) {
            if (fixa->comDado)
                combo->AddItem(fixa->itens.at(i), i + 1);
            else
                combo->AddItem(fixa->itens.at(i));
        }
    } else {
        forms::MsgBox(QStringLiteral("O argumento CbTipo usado no Procedimento 'PreencheCbsEstaticos(LmMisc)' não é válido!"),
                      forms::vbExclamation, vb::App::Title());
    }

    // Reached after an invalid list code too: the warning does not stop the selection step.
    if (texto == "-1" || texto.isEmpty()) {
        combo->setListIndex(-1);
        return;
    }
    const QString procurado = apara(texto);
    // Searches by selecting each item in turn and comparing the combo's text, so a match is simply
    // left selected. The comparison is exact, case included, and the first match wins.
    for (int i = 0; i < combo->ListCount(); ++i) {
        combo->setListIndex(i);
        if (combo->Text() == procurado)
            return;
    }
    // No item of that text: the first one (an empty list has none to select).
    if (combo->ListCount() > 0)
        combo->setListIndex(0);
}

// ---- values ------------------------------------------------------------------

qint16 InString(const QString &inicio, const QString &texto1)
{
    // indexOf finds an empty text at 0, which would come back as position 1.
    if (texto1.isEmpty())
        return 0;
    return qint16(inicio.indexOf(texto1, 0, Qt::CaseSensitive) + 1);
}

qint16 InString(const QString &inicio, const QString &texto1, const QString &texto2)
{
    // Here inicio is the start position written as a number, not a text to search. InString("3",
    // "ABCABC", "A") searches from index 2, finds index 3 and returns 4. A position below 1 raises
    // an error.
    const qint32 posicao = vb::CLng(vb::Variant(inicio));
    if (posicao < 1)
        throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    if (texto2.isEmpty() || posicao > texto1.size())
        return 0;
    return qint16(texto1.indexOf(texto2, posicao - 1, Qt::CaseSensitive) + 1);
}

double RetornaValor(const QString &texto)
{
    if (apara(texto).isEmpty())
        return 0;
    return vb::CDbl(vb::Variant(texto));
}

vb::Variant BuscaUltimoID(const QString &Tabela, const QString &NomeChave, bool Proximo)
{
    if (Proximo)
        return data::nextKey(gConexao, Tabela, NomeChave);
    const vb::Variant maior = data::highestKey(gConexao, Tabela, NomeChave);
    return maior.isNull() ? vb::Variant(1) : maior;
}

vb::Variant FormataDataServidor(quint8 tipo)
{
    try {
        // Cases 1 and 2 format the date read back from this text, not gDataAtual itself.
        const QString texto = vb::CStr(vb::Variant(gDataAtual));
        switch (tipo) {
        case 1: return vb::Variant(vb::formatDate(vb::CDate(vb::Variant(texto)), "dd/mm/yyyy"));
        case 2: return vb::Variant(vb::formatDate(vb::CDate(vb::Variant(texto)), "hh:mm:ss"));
        default: return vb::Variant(texto);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("(Data do servidor)"));
        // The error goes no further than this handler, so a busy pointer is reset here.
        forms::Screen::setMousePointer(forms::vbDefault);
        return vb::Variant();
    }
}

QString CodificaSenha(const QString &texto)
{
    QString resultado;
    // The arithmetic works on Windows-1252 byte codes, not on Unicode values.
    const QByteArray codigos = vb::toCp1252(texto);
    for (const char byte : codigos) {
        const int c = quint8(byte);
        if (c == ' ') {
            // Assigned, not appended: whatever came before the blank is dropped, so "AB CD" gives
            // " xw".
            resultado = " ";
            continue;
        }
        // A higher code would make the difference negative. For the rest, "A" (65) becomes "z"
        // (122) and "z" becomes "A".
        if (c > ConstanteSenha)
            throw vb::Error(vb::err::InvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));
        resultado += vb::fromCp1252(QByteArray(1, char(ConstanteSenha - c)));
    }
    return resultado;
}

vb::Variant BuscaInfoRede()
{
    gEstacao.clear();
    const QString nome = os::identity().workstationName();
    // The service hands the name in 16-bit units; each one's low byte is kept.
    const int limite = 513 / 2;
    // Takes at most 256 units and stops at the first whose low byte is 0. The name is left in
    // gEstacao; the returned Variant is always Empty.
    for (int i = 0; i < nome.size() && i < limite; ++i) {
        const char baixo = char(nome.at(i).unicode() & 0xFF);
        if (baixo == 0)
            break;
        gEstacao += vb::fromCp1252(QByteArray(1, baixo));
    }
    return vb::Variant();
}

QString BuscaUsuarioWindows()
{
    constexpr int tamanho = 25;
    const QString nome = os::fitUserName(os::identity().userName());
    if (nome.isEmpty())
        return QString();
    // "ANA" is followed by 22 NULs; CortaNulo removes such padding. The name must not exceed 25
    // characters, or the fill length would turn negative.
    return nome + QString(tamanho - nome.size(), QChar(0));
}

QString CortaNulo(const QString &texto)
{
    const int nulo = int(texto.indexOf(QChar(0)));
    return nulo < 0 ? texto : texto.left(nulo);
}

} // namespace LmMisc
