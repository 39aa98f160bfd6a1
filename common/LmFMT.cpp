/*
 * Turns values into SQL literals, checks and re-lays the text of boxes as it is typed, and clears,
 * records and restores the controls of a form. A key goes through FormataKeyPress, which reads the
 * type, length and mask from the box's "C" tag section, refuses keys the type does not take, and
 * hands the new text to reformata to be laid out by the mask. Number handling depends on the
 * regional separators found by RetornaConfigWin; the kind found first is remembered for the run,
 * and a later change ends the program. RetratoCampos stands apart from this: De records the state
 * of a form's controls, Igual compares one with the record, and Restaura puts the record back.
 */
#include "common/LmFMT.h"

#include "common/Globals.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "platform/data/Sql.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

using namespace platform;

namespace {

// ---- SQL literals ------------------------------------------------------------

enum class Classe { Invalida, Texto, Documento, Data, DataHora, Numero };

// An unlisted or empty code gives Invalida, which ConverteSQL reports and codigoNumerico takes as
// not numeric. Codes of the C section are upper-cased by leSecaoC before use; the ones tested here
// are not.
Classe classeDe(const QString &tipo)
{
    // Exact, case-sensitive codes.
    if (tipo == "CH" || tipo == "VC")
        return Classe::Texto;
    if (tipo == "CM")
        return Classe::Documento;
    if (tipo == "DT" || tipo == "SD")
        return Classe::Data;
    if (tipo == "DH")
        return Classe::DataHora;
    static const QStringList numeros = {"MO", "SM", "IN", "SI", "TI", "FL", "RE"};
    if (numeros.contains(tipo))
        return Classe::Numero;
    return Classe::Invalida;
}

QString delimitadorData() { return gTipoBanco == "Acess" ? QStringLiteral("#") : QStringLiteral("'"); }


// ---- Regional settings -------------------------------------------------------

int &tipoConfigGuardado()
{
    // Otherwise 1 for a decimal comma or 2 for a decimal point. It is handed out by reference, so
    // RetornaConfigWin writes it through the call.
    static int tipo = 0;   // 0: not yet found in this run
    return tipo;
}

const QChar Q = '"';

QString mensagemConfigAlterada()
{
    return QStringLiteral("Foram detectadas alterações no ") + Q + "Símbolo Decimal" + Q + " ou no " + Q +
           "Símbolo de Agrupamento de Dígitos" + Q + ", após a inicialização deste Sistema. Este" +
           " procedimento pode provocar instabilidade no Sistema." + " O " + Q + vb::App::Title() + Q +
           " Será Fechado," + " podendo ser Reinicializado em seguida!";
}

QString mensagemConfigInconsistente()
{
    return QStringLiteral("As informações para ") + Q + "Símbolo Decimal" + Q + " e para " + Q +
           "Símbolo de Agrupamento de Dígitos" + Q + ", na Opção " + Q + "Configurações" + " Regionais" + Q +
           " do seu PAINEL DE CONTROLE, não estão Consistentes." + " Isto pode provocar instabilidade no Sistema." +
           " O " + Q + vb::App::Title() + Q + " Será Fechado," + " podendo ser Reinicializado em seguida!";
}

// RetornaConfigWin counts on this not coming back: after the call it has no valid kind to store or
// return. The [[noreturn]] mark therefore needs vb::End() to end the run.
[[noreturn]] void encerra(const QString &mensagem)
{
    forms::MsgBox(mensagem, forms::vbExclamation + forms::vbOKOnly, vb::App::Title());
    vb::End();
}

// ---- The C section and the typing masks -------------------------------------

struct SecaoC {
    QString tipo;
    int tamanho = 0;
    QString mascara;
    // Counts the mask's punctuation too, since it is compared with the length of the formatted
    // text in the box.
    int maximo = 0;   // the mask's length when there is one
};

// The section is two characters of type, three of length and the rest mask: "NU010#,##0.00" gives
// tipo NU, tamanho 10, mascara "#,##0.00" and maximo 8, the mask's length taking the place of the
// 10.
SecaoC leSecaoC(const QString &c)
{
    SecaoC s;
    s.tipo = c.left(2).toUpper();
    s.tamanho = int(vb::roundHalfAway(vb::Val(c.mid(2, 3))));
    s.mascara = c.mid(5);
    s.maximo = s.mascara.isEmpty() ? s.tamanho : int(s.mascara.size());
    return s;
}

// IN and NU take a typed sign; the codes ending in + or - refuse it, and the two are handled alike
// here.
bool tipoInteiro(const QString &t) { return t == "IN" || t == "I+" || t == "I-"; }
bool tipoDecimal(const QString &t) { return t == "NU" || t == "N+" || t == "N-"; }
bool tipoNumerico(const QString &t) { return tipoInteiro(t) || tipoDecimal(t); }

// While typing no leading zeros are forced: decimal masks keep only the "0"
// just before the point, whole-number masks only the last one.
QString mascaraDigitacao(const QString &tipo, const QString &mascara)
{
    // Works on a copy, so SecaoC keeps the full mask. "000.00" becomes "##0.00" and a whole-number
    // "0000" becomes "###0"; the zeros after the point stay, since layoutDecimal needs them to
    // keep typed zeros.
    QString m = mascara;
    if (tipoDecimal(tipo)) {
        const int ponto = m.indexOf('.');
        const int fim = ponto < 0 ? int(m.size()) : ponto;
        for (int i = 0; i < fim; ++i)
            if (m[i] == '0' && !(i + 1 < m.size() && m[i + 1] == '.'))
                m[i] = '#';
    } else if (tipoInteiro(tipo)) {
        for (int i = 0; i + 1 < m.size(); ++i)
            if (m[i] == '0')
                m[i] = '#';
    }
    return m;
}

// Judges the character alone. Where a sign may stand and whether a second separator is allowed
// depend on the text, and FormataKeyPress tests them afterwards.
bool aceitaTecla(const QString &tipo, QChar k)
{
    const bool digito = k >= '0' && k <= '9';
    const bool sinal = k == '+' || k == '-';
    const bool separador = k == ',' || k == '.';
    if (tipo == "IN")
        return digito || sinal;
    if (tipo == "I+" || tipo == "I-" || tipo == "CM")
        return digito;
    if (tipo == "NU")
        return digito || sinal || separador;
    if (tipo == "N+" || tipo == "N-")
        return digito || separador;
    return true;   // CH and the codes without key rules
}

QString formata(const QString &texto, const QString &mascara) { return vb::Format(vb::Variant(texto), mascara); }

// A number typed with its sign: "-0" is formatted as "0", which would drop
// the sign of "-0,01" as it is typed and take the amount above zero.
QString formataComSinal(const QString &texto, const QString &mascara)
{
    const QString saida = formata(texto, mascara);
    // The second test keeps a sign that the formatting already wrote, as for "-5", from being
    // doubled.
    return texto.startsWith('-') && !saida.startsWith('-') ? "-" + saida : saida;
}

// The decimal layout: the whole part through the mask's whole part, the
// separator, and the decimals through as many of the mask's decimal places
// as were typed (extra decimals are cut off).
QString layoutDecimal(const QString &texto, const QString &mascara, QChar d)
{
    const int ponto = mascara.indexOf('.');
    const QString mascaraInteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString mascaraDecimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    // The text must come through FiltraNumeros first: it has dropped the grouping separators, so d
    // can be found here just as the decimal separator, and the mask puts the grouping back.
    const int sep = texto.indexOf(d);
    if (sep < 0) {
        // A lone sign is not yet a number; it is kept as typed so that the digits can follow it.
        if (texto.isEmpty() || texto == "+" || texto == "-")
            return texto;
        return formataComSinal(texto, mascaraInteira);
    }
    const QString inteira = texto.left(sep);
    const QString decimais = texto.mid(sep + 1);
    QString saida;
    // A separator typed in front of the digits, or after a lone sign, keeps
    // its place: "0," and "-," rather than losing the separator.
    if (inteira.isEmpty())
        saida = "0";
    else if (inteira == "+" || inteira == "-")
        saida = inteira;
    else
        saida = formataComSinal(inteira, mascaraInteira);
    saida += d;
    // The decimals are formatted as a number of their own, with a mask cut to their length, so
    // that nothing is filled in ahead of the typing and "05" under "00" keeps its zero. With
    // "#,##0.00" and a decimal comma, "1234,567" gives "1.234" for the whole part and "56" for the
    // decimals: "1.234,56", cut and not rounded.
    if (!decimais.isEmpty()) {
        const int k = int(mascaraDecimal.size());
        const int t = int(decimais.size());
        saida += t < k ? formata(decimais, mascaraDecimal.left(t)) : formata(decimais.left(k), mascaraDecimal);
    }
    return saida;
}

// Strips the text back to its bare characters and lays it out again from the start, so the layout
// of the previous key does not matter. The codes other than the numeric ones are treated as CM,
// the one other type FormataKeyPress sends here.
QString reformata(const SecaoC &c, const QString &mascara, const QString &texto, QChar d)
{
    if (tipoInteiro(c.tipo))
        return formataComSinal(LmFMT::FiltraNumeros(texto, "IN"), mascara);
    if (c.tipo == "NU")
        return layoutDecimal(LmFMT::FiltraNumeros(texto, "NU"), mascara, d);
    if (tipoDecimal(c.tipo)) {
        const QString numeros = LmFMT::FiltraNumeros(texto, "N+");
        return numeros.isEmpty() ? numeros : layoutDecimal(numeros, mascara, d);
    }
    // CM: the digits fill the mask from the left; the punctuation after the
    // last digit is not shown.
    const QChar enchimento(0xFF);
    // Filling up to tamanho gives the mask a character for each place, so the typed digits stay at
    // the left. With tamanho 11 and the mask "@@@.@@@.@@@-@@", "1234" is cut at the first filler
    // and shows "123.4"; digits beyond tamanho are dropped.
    const QString digitos = (LmFMT::FiltraNumeros(texto, "I+") + QString(c.tamanho, enchimento)).left(c.tamanho);
    QString saida = formata(digitos, mascara);
    const int primeiro = saida.indexOf(enchimento);
    if (primeiro >= 0) {
        saida.truncate(primeiro);
        // "123" under the same mask is cut to "123."; this loop removes the point, which comes
        // back when the fourth digit is typed.
        while (!saida.isEmpty() && !(saida.back() >= '0' && saida.back() <= '9'))
            saida.chop(1);
    }
    return saida;
}

// The caller has already decided to refuse the key; this adds what the user notices. An action
// other than these two refuses it silently.
void acaoNoMaximo(int acao)
{
    if (acao == LmFMT::RecusaEAvanca)
        forms::SendKeys("{TAB}");
    else if (acao == LmFMT::RecusaEAvisa)
        forms::MsgBox(forms::tooManyCharacters(), forms::vbExclamation + forms::vbOKOnly);
}

} // namespace

namespace LmFMT {

// A blank value becomes Null in every valid class, while an invalid code gives an empty string
// after the warning, which is not a usable literal. The text is trimmed first, so spaces around it
// do not reach the literal.
QString ConverteSQL(const vb::Variant &ValorDado, const QString &TipoDeDado)
{
    const Classe classe = classeDe(TipoDeDado);
    if (classe == Classe::Invalida) {
        forms::MsgBox(QStringLiteral("O Tipo de Dado informado à função ConverteSQL não é válido!"),
                      forms::vbExclamation + forms::vbOKOnly);
        return QString();
    }

    const QString texto = ValorDado.text().trimmed();
    if (texto.isEmpty())
        return QStringLiteral("Null");

    switch (classe) {
    case Classe::Texto: return data::quoteText(texto);
    // Stored without punctuation: "123.456-7" becomes the quoted digits 1234567.
    case Classe::Documento: return data::quoteText(DesformataDado(texto, "CM"));
    // Month first whatever the regional kind; the time without leading zeros.
    case Classe::Data: return data::quoteDate(vb::CDate(texto), QStringLiteral("mm/dd/yyyy"), delimitadorData());
    case Classe::DataHora:
        return data::quoteDate(vb::CDate(texto), QStringLiteral("mm/dd/yyyy h:n:s"), delimitadorData());
    // CDbl reads the text by the regional separators and Str writes it with a decimal point, the
    // form SQL takes whatever the computer's settings.
    case Classe::Numero: return vb::Str(vb::CDbl(texto));
    case Classe::Invalida: break;
    }
    return QString();
}

QString DesformataDado(const QString &ValorDado, const QString &TipoDeDado)
{
    // Called for its check alone, the result being dropped: it ends the program when the
    // separators are inconsistent or have changed.
    RetornaConfigWin();
    if (ValorDado.isEmpty())
        return QString();
    if (TipoDeDado != "CM")
        return ValorDado;
    QString digitos;
    for (const QChar c : ValorDado)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

// Learns the separators by formatting a known number and comparing the text. Returns 1 for
// "3.333,33" and 2 for "3,333.33"; any other pair, such as a space for grouping, ends the program,
// because the typing rules know just these two.
int RetornaConfigWin()
{
    int tipo = 0;
    try {
        const QString probe = vb::formatNumber(3333.33, "#,###.##").trimmed();
        if (probe == "3.333,33")
            tipo = 1;
        else if (probe == "3,333.33")
            tipo = 2;
        else
            encerra(mensagemConfigInconsistente());
        // A saved 0 means there is nothing to compare yet. After that each call must find the same
        // kind, since texts already in the boxes were laid out with the earlier separators.
        if (tipoConfigGuardado() != 0 && tipoConfigGuardado() != tipo)
            encerra(mensagemConfigAlterada());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "Lumetra(RetornaConfigWin)");
        encerra(mensagemConfigInconsistente());
    }
    tipoConfigGuardado() = tipo;
    return tipo;
}

// Returns the key the box is to process: the same key, another one put in its place, or 0 when it
// is refused or the text has already been written here. The caller must pass the result on, or a
// key would be entered twice or a refused one accepted.
int FormataKeyPress(forms::Control *controle, int KeyAscii, int acao)
{
    // A combo is dealt with before any tag is read: Enter completes its text from the list, and
    // other keys pass unchanged.
    if (auto *combo = dynamic_cast<forms::ComboBox *>(controle)) {
        if (KeyAscii == 13)
            AutoCompletaCombo(combo);
        return KeyAscii;
    }
    if (KeyAscii == 8 || !controle)
        return KeyAscii;   // nothing is re-formatted after a deletion
    // A code box takes no letter: better one word now than the database's
    // refusal when the record is saved. (A box with its own input type
    // filters its keys below, silently.)
    if (KeyAscii >= 32 && QChar(KeyAscii).isLetter() && codigoNumerico(controle) &&
        LmMisc::LeTag("C", controle->object()).isEmpty()) {
        forms::MsgBox(avisoSomenteNumeros(), forms::vbExclamation + forms::vbOKOnly);
        return 0;
    }
    const QString secao = LmMisc::LeTag("C", controle->object());
    if (secao.isEmpty())
        return KeyAscii;
    const QChar d = RetornaConfigWin() == 1 ? ',' : '.';

    forms::TextControl *caixa = forms::textControlOf(controle->object());
    if (!caixa)
        return KeyAscii;
    // A locked box keeps its value: the key goes on to the box, which refuses
    // it, and nothing is written here.
    if (auto *linha = qobject_cast<QLineEdit *>(controle->object()); linha && linha->isReadOnly())
        return KeyAscii;
    const SecaoC c = leSecaoC(secao);
    const QString texto = caixa->Text();
    const int s = caixa->SelStart();
    const int l = caixa->SelLength();
    // The length left once the key replaces the selection. With "12" wholly selected n is 0, so a
    // sign or a separator is treated as if typed in an empty box.
    const int n = int(texto.size()) - l;
    const QString mascara = mascaraDigitacao(c.tipo, c.mascara);

    // Dates have their own key filter; none of the masks and limits below apply to them.
    if (c.tipo == "DT")
        return LmDate::FiltraTeclaData(*caixa, KeyAscii);

    // When false, the box inserts the key itself and this method just allows, changes or refuses
    // it.
    const bool reformatada = (tipoNumerico(c.tipo) || c.tipo == "CM") && !c.mascara.isEmpty();
    QString novo = texto;
    int resultado = KeyAscii;
    if (KeyAscii >= 32) {
        QChar k(KeyAscii);
        if (!aceitaTecla(c.tipo, k))
            return 0;
        if ((c.tipo == "IN" || c.tipo == "NU") && (k == '+' || k == '-') && n > 0)
            return 0;
        if (tipoDecimal(c.tipo)) {
            // Either key stands for the decimal separator, so the point of a numeric keypad works
            // under a decimal comma.
            if (k == ',' || k == '.')
                k = d;
            if (k == d && n == 0) {
                // The box receives "0" now and the separator right after it.
                forms::SendKeys(QString(d));
                return '0';
            }
            if (k == d && texto.contains(d))
                return 0;
        }
        if (tipoNumerico(c.tipo) || c.tipo == "CM" || c.tipo == "CH") {
            // The sign is not counted. With maximo 8, "1.234,56" is full, while "-1.234,5", also 8
            // characters long, has a limit of 9 and takes one more digit.
            int limite = c.maximo;
            if (tipoNumerico(c.tipo) && (texto.startsWith('+') || texto.startsWith('-')))
                ++limite;
            if (n >= limite) {
                acaoNoMaximo(acao);
                return 0;
            }
        }
        // Returns k and not KeyAscii, because a typed separator may have been changed to d above.
        if (!reformatada)
            return int(k.unicode());
        // The key goes into the text here, in place of the selection, so the result becomes 0 to
        // keep the box from inserting it again.
        novo = texto.left(s) + k + texto.mid(s + l);
        resultado = 0;
    } else if (!reformatada) {
        return KeyAscii;
    }

    const int antes = int(novo.size());
    const QString formatado = reformata(c, mascara, novo, d);
    caixa->setText(formatado);
    // One place past the key, and one more when the layout changed the length. Typing 4 after
    // "123" under "#,##0" turns "1234" into "1.234": s is 3 and the lengths are 4 and 5, so the
    // caret goes to 5, the end.
    caixa->setSelStart(s + 1 + (formatado.size() != antes ? 1 : 0));
    return resultado;
}

// Needs a control that is not null; FormataKeyPress tests that before calling. A masked box with a
// mask is left out and does not count as a code box.
bool codigoNumerico(forms::Control *controle)
{
    const forms::ControlKind tipo = controle->kind();
    if (tipo == forms::ControlKind::MaskEdBox) {
        if (!dynamic_cast<forms::MaskEdBox *>(controle)->Mask().isEmpty())
            return false;
    } else if (tipo != forms::ControlKind::TextBox) {
        return false;
    }
    // A key column (its key character 1 to 9) of a numeric type.
    const QString a = LmMisc::LeTag("A", controle->object());
    // The A section holds the type in two characters and the key character in the third: "IN1"
    // passes, "IN0" and "VC1" do not. A section without a third character fails too, as an empty
    // text sorts before "1".
    return classeDe(a.left(2)) == Classe::Numero && a.mid(2, 1) >= "1" && a.mid(2, 1) <= "9";
}

QString avisoSomenteNumeros() { return QStringLiteral("Este campo aceita somente números!!!"); }

// Uses the full mask of the tag, not the typing one, so the leading zeros held back while typing
// appear now: "5" under "000" becomes "005".
QString RetornaTextoFormatado(forms::Control *controle)
{
    forms::TextControl *caixa = forms::textControlOf(controle->object());
    const QString texto = caixa ? caixa->Text() : QString();
    const QString secao = LmMisc::LeTag("C", controle->object());
    const QString mascara = secao.mid(5);
    // An empty date box stays empty and is not put through the mask.
    if ((secao.left(2) != "DT" || !texto.isEmpty()) && !mascara.isEmpty())
        return formata(texto, mascara);
    return texto;
}

QString FiltraNumeros(const QString &texto, const QString &tipo)
{
    const QChar d = RetornaConfigWin() == 1 ? ',' : '.';
    if (!tipo.startsWith('I') && !tipo.startsWith('N'))
        return texto;
    QString saida;
    for (const QChar ch : texto) {
        bool fica = ch >= '0' && ch <= '9';
        if (tipo == "IN")
            fica = fica || ch == '+' || ch == '-';
        else if (tipo == "NU")
            fica = fica || ch == '+' || ch == '-' || ch == d;
        else if (tipo == "N+" || tipo == "N-")
            fica = fica || ch == d;
        else if (tipo != "I+" && tipo != "I-")
            fica = true;
        if (fica)
            saida += ch;
    }
    return saida;
}

// Picks the first item that begins with the typed text, ignoring case, so the order of the list
// decides between several matches.
void AutoCompletaCombo(forms::ComboBox *combo)
{
    if (combo->Style() != forms::ComboBox::DropdownCombo)
        return;
    const QString texto = combo->Text();
    if (texto.isEmpty())
        return;
    const QString procurado = texto.toUpper().trimmed();
    const int tamanho = int(texto.size());
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (combo->List(i).toUpper().trimmed().left(tamanho) == procurado) {
            combo->setListIndex(i);
            return;
        }
    }
    // With no match both the choice and the text are cleared, so a text that is not on the list
    // does not stay in the combo.
    combo->setListIndex(-1);
    combo->setText(QString());
}

void LimpaMascaras(forms::Form *form, const QString &grupo)
{
    for (forms::Control *controle : form->Controls()) {
        const forms::ControlKind tipo = controle->kind();
        if (tipo != forms::ControlKind::MaskEdBox && tipo != forms::ControlKind::TextBox)
            continue;
        // An empty grupo takes in every box; otherwise the B section of the tag must equal the
        // group's name in capitals.
        if (!grupo.isEmpty() && LmMisc::LeTag("B", controle->object()) != grupo.toUpper())
            continue;
        // A masked box receives its mask with blanks in the digit places, so "##/##/####" leaves
        // the two bars standing.
        if (auto *mascarada = dynamic_cast<forms::MaskEdBox *>(controle))
            mascarada->setText(QString(mascarada->Mask()).replace('#', ' '));
        else if (forms::TextControl *caixa = forms::textControlOf(controle->object()))
            caixa->setText(QString());
    }
}

// Empties texts and removes the choice of combos; options and check boxes keep their values.
// Unlike LimpaMascaras, it gives masked boxes an empty text.
void LimpaCampos(forms::Form *form)
{
    for (forms::Control *controle : form->Controls()) {
        switch (controle->kind()) {
        case forms::ControlKind::TextBox:
        case forms::ControlKind::MaskEdBox: forms::textControlOf(controle->object())->setText(QString()); break;
        case forms::ControlKind::ComboBox: dynamic_cast<forms::ComboBox *>(controle)->setListIndex(-1); break;
        default: break;
        }
    }
}

// The elements of a control array share a name, so the index is added, as in "Nome(2)"; without it
// they would overwrite one another in the record.
QString RetratoCampos::Chave(forms::Control *controle)
{
    return controle->Index() < 0 ? controle->Name() : controle->Name() + "(" + QString::number(controle->Index()) + ")";
}

// Writes the state as a kind letter followed by the value. The letter makes an empty text box "T"
// and not an empty string, which is kept for the kinds that are not recorded.
QString RetratoCampos::Estado(forms::Control *controle)
{
    switch (controle->kind()) {
    case forms::ControlKind::TextBox:
    case forms::ControlKind::MaskEdBox: return QStringLiteral("T") + forms::textControlOf(controle->object())->Text();
    case forms::ControlKind::ComboBox: {
        auto *combo = dynamic_cast<forms::ComboBox *>(controle);
        // The index, a blank, then the text, the form Restaura splits again. The text is joined
        // after arg, so a "%1" inside it is not replaced.
        return QStringLiteral("C%1 ").arg(combo->ListIndex()) + combo->Text();
    }
    case forms::ControlKind::OptionButton:
    case forms::ControlKind::OptionButton3D:
        return dynamic_cast<forms::OptionButton *>(controle)->Value() ? QStringLiteral("O1") : QStringLiteral("O0");
    case forms::ControlKind::CheckBox:
        return QStringLiteral("K%1").arg(dynamic_cast<forms::CheckBox *>(controle)->Value());
    case forms::ControlKind::CheckBox3D:
        return dynamic_cast<forms::CheckBox3D *>(controle)->Value() ? QStringLiteral("K1") : QStringLiteral("K0");
    default: return QString();
    }
}

RetratoCampos RetratoCampos::De(forms::Form *form)
{
    RetratoCampos r;
    for (forms::Control *controle : form->Controls())
        if (const QString estado = Estado(controle); !estado.isEmpty())
            r.m_estados[Chave(controle)] = estado;
    return r;
}

// A kind that is not recorded counts as equal; a recorded kind missing from the snapshot counts as
// changed.
bool RetratoCampos::Igual(forms::Control *controle) const
{
    const QString estado = Estado(controle);
    if (estado.isEmpty())
        return true;
    const auto antes = m_estados.find(Chave(controle));
    return antes != m_estados.end() && antes->second == estado;
}

void RetratoCampos::Restaura(forms::Form *form, const std::function<bool(forms::Control *)> &mantem) const
{
    // The chosen options last: choosing one clears the others of its frame.
    std::vector<forms::OptionButton *> escolhidas;
    for (forms::Control *controle : form->Controls()) {
        const auto antes = m_estados.find(Chave(controle));
        // Passes over controls absent from the record, those mantem claims, and those already in
        // the recorded state, which are not set again. An empty mantem claims none.
        if (antes == m_estados.end() || (mantem && mantem(controle)) || antes->second == Estado(controle))
            continue;
        const QString valor = antes->second.mid(1);
        switch (controle->kind()) {
        case forms::ControlKind::TextBox:
        case forms::ControlKind::MaskEdBox: forms::textControlOf(controle->object())->setText(valor); break;
        case forms::ControlKind::ComboBox: {
            auto *combo = dynamic_cast<forms::ComboBox *>(controle);
            // Splits at the first blank, as the text may hold others: "2 Meia porção" gives index
            // 2 and the text "Meia porção".
            const qsizetype branco = valor.indexOf(' ');
            const int indice = valor.left(branco).toInt();
            // The list may be shorter than when it was recorded; an index past its end becomes no
            // choice.
            combo->setListIndex(indice < combo->ListCount() ? indice : -1);
            // After the index, because choosing an item changes the text and would undo a typed
            // one. A DropdownList is left out, since its text comes from the list alone.
            if (combo->Style() != forms::ComboBox::DropdownList && combo->Text() != valor.mid(branco + 1))
                combo->setText(valor.mid(branco + 1));
            break;
        }
        case forms::ControlKind::OptionButton:
        case forms::ControlKind::OptionButton3D:
            if (valor == "1")
                escolhidas.push_back(dynamic_cast<forms::OptionButton *>(controle));
            else
                dynamic_cast<forms::OptionButton *>(controle)->setValue(false);
            break;
        case forms::ControlKind::CheckBox: dynamic_cast<forms::CheckBox *>(controle)->setValue(valor.toInt()); break;
        case forms::ControlKind::CheckBox3D: dynamic_cast<forms::CheckBox3D *>(controle)->setValue(valor == "1"); break;
        default: break;
        }
    }
    for (forms::OptionButton *opcao : escolhidas)
        opcao->setValue(true);
}

namespace testing {
// Puts back the 0 of a fresh run, so the next RetornaConfigWin accepts whichever kind it finds and
// a test can change the separators without ending the program.
void esqueceConfigWin() { tipoConfigGuardado() = 0; }
} // namespace testing

} // namespace LmFMT
