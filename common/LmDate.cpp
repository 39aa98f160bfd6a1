/*
 * Computes and names dates, and keeps date boxes in the short-date format set on the computer.
 * That format is learned by writing out a known date and finding its parts, which gives the mask,
 * separator and lengths that the keystroke filter asks for again at each digit. The spinner path
 * runs from an arrow key to the bar's value, from there to the box's text, and then puts the bar
 * back to 0. The final check of a box rewrites its text in the format held in its Tag. Little is
 * kept between calls: the state lives in the boxes and bars.
 */
#include "common/LmDate.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

using namespace platform;

namespace {

// Twelve slots of nine characters.
const QString kMeses = QStringLiteral("Janeiro  FevereiroMarco    Abril    Maio     Junho    Julho    Agosto   "
                                      "Setembro Outubro  Novembro Dezembro ");

// Sunday comes first, to match the numbering in RetornaDiaSemana; the texts are UTF-8 and must be
// read with fromUtf8.
const char *const kDiasSemana[] = {"Domingo", "Segunda", "Terça-Feira", "Quarta-Feira",
                                   "Quinta-Feira", "Sexta-Feira", "Sábado"};

const QString kFormatoInvalido =
    QStringLiteral("O Formato de Data, informado no Painel de Controle do Windows, não é válido!.");

const QString kDataInconsistente = QStringLiteral("A data informada não esta consistente. Verifique se é uma data válida, se contem") +
                                   QStringLiteral(" no mínimo 8(oito) caracteres, ou se o formato") +
                                   QStringLiteral(" indicado no PAINEL DE CONTROLE do Windows está correto!");

// Filler of the digits not typed yet.
const QChar kEnchimento = QChar(255);

// Used both for the probe date and for what the spinner writes, so the two follow the same
// setting.
QString textoCurto(const QDate &d) { return vb::formatDate(QDateTime(d, QTime(0, 0)), vb::Regional::shortDateFormat()); }

// DateSerial: a day past the month's end carries into the next month.
QDateTime dataSerial(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, 1).addDays(dia - 1), QTime(0, 0)); }

// The date spinner on any scroll bar: valor is the bar's Value, zera puts it back to 0.
void passoDoSpinner(int valor, const std::function<void()> &zera, forms::TextControl &caixa)
{
    auto avisa = [] { forms::MsgBox(kDataInconsistente, forms::vbExclamation, vb::App::Title()); };
    if (!caixa.Text().trimmed().isEmpty() && !LmDate::ValidaData(caixa.Text())) {
        avisa();
        return;
    }
    // The 0 set by zera ends here, which stops the Change event it raises from moving the date
    // again.
    if (valor != 1 && valor != -1)
        return;
    if (caixa.Text().trimmed().isEmpty()) {
        caixa.setText(textoCurto(os::clock().now().date()));
        // Today's date is checked too, because a short format can write fewer than the 8
        // characters ValidaData asks for. The step below still applies, so an empty box stepped by
        // 1 shows tomorrow.
        if (!LmDate::ValidaData(caixa.Text())) {
            avisa();
            return;
        }
    }
    caixa.setText(textoCurto(vb::CDate(caixa.Text()).date().addDays(valor)));
    zera();
}

} // namespace

namespace LmDate {

QString RetornaProximoMes(const QDateTime &Data, int)
{
    const int dia = Data.date().day();
    const int mes = Data.date().month();
    const int ano = Data.date().year();
    auto texto = [](int d, int m, int a) { return QString::number(d) + "/" + QString::number(m) + "/" + QString::number(a); };

    // December needs no clamping, since January also has 31 days: 31/12/2023 gives 31/1/2024.
    if (mes + 1 == 13)
        return texto(dia, 1, ano + 1);
    int d = dia;
    // Walks back to a day the next month has: from 31/1/2023 it tries 31, 30 and 29 and stops at
    // 28. Data must hold a valid date for the loop to end.
    while (!QDate(ano, mes + 1, d).isValid())
        --d;
    return texto(d, mes + 1, ano);
}

bool ValidaData(const QString &Data) { return vb::IsDate(vb::Variant(Data)) && Data.trimmed().size() >= 8; }

QString RetornaDiaSemana(const QDateTime &Data, int iTipo)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 + 1 =
    // 7.
    const int dia = Data.date().dayOfWeek() % 7 + 1;   // Sunday 1
    if (iTipo == 1)
        return QString::fromUtf8(kDiasSemana[dia - 1]);
    return QString::number(dia);
}

QString RetornaNomeMes(const QDateTime &Data)
{
    const int m = Data.date().month();
    // Each name fills a fixed slot, so March starts at 9 * 3 - 9 = 18. Changing a name in kMeses
    // must keep its nine characters.
    QString nome = kMeses.mid(9 * m - 9, 9);
    while (nome.endsWith(' '))
        nome.chop(1);
    return nome;
}

QDateTime RetornaUltimoDiaMes(const QDateTime &Data)
{
    const int ano = Data.date().year();
    const int mes = Data.date().month();
    int dia = 30;
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: dia = 31; break;
    case 2: dia = ano % 4 == 0 ? 29 : 28; break;
    default: break;
    }
    return dataSerial(ano, mes, dia);
}

QDateTime RetornaPrimeiroDiaMes(const QDateTime &Data) { return dataSerial(Data.date().year(), Data.date().month(), 1); }

QString RetornaFormatoData(const QString &sTipo)
{
    // In this date 31, 12 and 87 are all different, so each part can be found by its digits alone.
    const QString sonda = textoCurto(QDate(1987, 12, 31));

    int tamAno = 0;
    // Positions count from 1, with 0 for a part not found. The longest year is tried first,
    // because 87 is also found inside 1987.
    int posAno = int(sonda.indexOf("1987")) + 1;
    if (posAno > 0) {
        tamAno = 4;
    } else if ((posAno = int(sonda.indexOf("987")) + 1) > 0) {
        tamAno = 3;
    } else if ((posAno = int(sonda.indexOf("87")) + 1) > 0) {
        tamAno = 2;
    } else {
        forms::MsgBox(kFormatoInvalido, forms::vbExclamation);
        return QString();
    }
    const int posMes = int(sonda.indexOf("12")) + 1;
    const int posDia = int(sonda.indexOf("31")) + 1;

    struct Componente {
        int posicao;
        QString mascara, edicao;
        bool ano;
    };
    std::vector<Componente> ordem = {
        {posDia, "@@", "dd", false},
        {posMes, "@@", "mm", false},
        {posAno, QString(tamAno, '@'), QString(tamAno, 'a'), true},
    };
    std::sort(ordem.begin(), ordem.end(), [](const Componente &a, const Componente &b) { return a.posicao < b.posicao; });
    // Two parts at one position, as when day and month are both absent (0), leave mask, separator
    // and edit format empty.
    const bool estrita = ordem[0].posicao < ordem[1].posicao && ordem[1].posicao < ordem[2].posicao;

    QString separador, mascara, edicao;
    if (estrita) {
        // The separator is the character right after the first part: index 2 in 31/12/1987, index
        // 4 in 1987-12-31. It is used in both gaps.
        separador = ordem[0].ano ? sonda.mid(tamAno, 1) : sonda.mid(2, 1);
        mascara = ordem[0].mascara + separador + ordem[1].mascara + separador + ordem[2].mascara;
        edicao = ordem[0].edicao + separador + ordem[1].edicao + separador + ordem[2].edicao;
    }

    if (sTipo == "M")
        return mascara;
    if (sTipo == "S")
        return separador;
    if (sTipo == "T") {
        int digitos = 0;
        for (const QChar c : sonda)
            if (c.isDigit())
                ++digitos;
        return QString::number(digitos);
    }
    if (sTipo == "L")
        return QString::number(sonda.size());
    if (sTipo == "E")
        return edicao;
    return QString();
}

int FiltraTeclaData(forms::TextControl &Caixa, int KeyAscii)
{
    if (KeyAscii == 13 || KeyAscii == 8)
        return KeyAscii;
    if (KeyAscii < '0' || KeyAscii > '9')
        return 0;
    try {
        const QString texto = Caixa.Text();
        const int inicio = Caixa.SelStart();
        const int selecao = Caixa.SelLength();
        const int mantidos = int(texto.size()) - selecao;
        // Selected characters are not counted, as the key replaces them; a full box with a
        // selection still takes a digit.
        if (mantidos == vb::CInt(vb::Variant(RetornaFormatoData("L"))))
            return 0;   // the box is full

        const QString bruto = texto.left(inicio) + QChar(KeyAscii) + texto.mid(inicio + selecao);
        LmFMT::RetornaConfigWin();
        QString digitos;
        for (const QChar c : bruto)
            if (c >= '0' && c <= '9')
                digitos += c;
        const int n = vb::CInt(vb::Variant(RetornaFormatoData("T")));
        // Cut and padded to the digit count, so that each @ of the mask finds a character to take.
        // With 31 in the box and 1 typed, 311 is followed by five fillers.
        digitos = digitos.left(n).leftJustified(n, kEnchimento);

        const QString mascara = RetornaFormatoData("M");
        QString resultado;
        int proximo = 0;
        for (const QChar c : mascara)
            resultado += c == '@' ? digitos.at(proximo++) : c;
        const int enchimento = int(resultado.indexOf(kEnchimento));
        // Everything from the first filler on is dropped, leaving 31/1 in that example. After only
        // 31 the result would be 31/, so the separator is removed too and appears with the next
        // digit.
        if (enchimento >= 0) {
            resultado = resultado.left(enchimento);
            const QString separador = RetornaFormatoData("S");
            if (!separador.isEmpty() && resultado.endsWith(separador))
                resultado.chop(separador.size());
        }
        // An empty mask gives an empty result, which would wipe the box if written.
        if (mascara.isEmpty())
            return 0;
        Caixa.setText(resultado);
        // The caret moves one further when the mask changed the length: 311 became 31/1, so it
        // goes from 2 to 4.
        Caixa.setSelStart(resultado.size() == bruto.size() ? inicio + 1 : inicio + 2);
    } catch (const std::exception &) {
        // An unreadable date setting: the key is simply not typed.
    }
    return 0;
}

int FiltraTeclaData(QObject *Caixa, int KeyAscii)
{
    forms::TextControl *caixa = forms::textControlOf(Caixa);
    // Without a text control nothing can be laid into a mask, so only Enter and Backspace pass.
    if (!caixa)
        return KeyAscii == 13 || KeyAscii == 8 ? KeyAscii : 0;
    return FiltraTeclaData(*caixa, KeyAscii);
}

void ConsisteDataCheck(forms::VScrollBar *Barra, QObject *Caixa, const QString &)
{
    forms::TextControl *caixa = forms::textControlOf(Caixa);
    if (!Barra || !caixa)
        return;
    // Back to 0 raises Change again, which then finds nothing to do.
    passoDoSpinner(Barra->Value(), [Barra] { Barra->setValue(0); }, *caixa);
}

void SetasDoSpinner(forms::VScrollBar *Barra, QObject *Caixa)
{
    class Setas : public QObject {
    public:
        // The box owns the filter as its QObject parent; the bar is held by QPointer because it
        // may be destroyed first.
        Setas(forms::VScrollBar *barra, QObject *caixa) : QObject(caixa), m_barra(barra) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() != QEvent::KeyPress || !m_barra)
                return false;
            const auto *tecla = static_cast<QKeyEvent *>(e);
            // The keypad flag is ignored so that the numeric pad's arrows count as well; with
            // Shift, Ctrl or Alt the key stays with the box.
            const Qt::KeyboardModifiers outras = tecla->modifiers() & ~Qt::KeypadModifier;
            if ((tecla->key() != Qt::Key_Up && tecla->key() != Qt::Key_Down) || outras != Qt::NoModifier)
                return false;
            if (!m_barra->Enabled())
                return true;
            // The top of a vertical bar is its Min, whichever end is larger.
            const int rumo = (tecla->key() == Qt::Key_Up) == (m_barra->Min() > m_barra->Max()) ? 1 : -1;
            // With Min 1, Max -1 and a SmallChange of 1, Up takes the bar from 0 to 1 and Down to
            // -1. The limits are ordered first because clamp needs the smaller one before the
            // larger.
            const int valor =
                std::clamp(m_barra->Value() + rumo * m_barra->SmallChange(), std::min(m_barra->Min(), m_barra->Max()),
                           std::max(m_barra->Min(), m_barra->Max()));
            if (valor != m_barra->Value())
                m_barra->setValue(valor);
            // The key is consumed even when the bar could not move, so the box does not act on it.
            return true;
        }

    private:
        QPointer<forms::VScrollBar> m_barra;
    };
    if (Barra && Caixa)
        Caixa->installEventFilter(new Setas(Barra, Caixa));
}

void PreparaCaixasData(forms::Form *form, forms::Control *controle)
{
    const auto prepara = [](forms::Control *c) {
        // Controls of other kinds give null here and are left as they are.
        auto *caixa = dynamic_cast<forms::TextBox *>(c);
        if (!caixa)
            return;
        try {
            if (LmMisc::LeTag("C", caixa).left(2) == "DT")
                caixa->setSelectsOnEntry(true);
        } catch (const std::exception &) {
            // A Tag left open: its fault is told where the Tag is read for the box's value.
        }
    };
    if (controle) {
        prepara(controle);
        return;
    }
    if (form)
        for (forms::Control *c : form->Controls())
            prepara(c);
}

bool ConsisteData(QObject *Controle)
{
    forms::TextControl *caixa = forms::textControlOf(Controle);
    QString texto = caixa ? caixa->Text() : QString();
    // An object without a text control also leaves here, so caixa is not null further down.
    if (texto.trimmed().isEmpty())
        return true;
    // "DT008DD/MM/YYYY": the display format follows the type and the length.
    const QString formato = LmMisc::LeTag("C", Controle).mid(5);
    if (!formato.isEmpty() && vb::IsDate(vb::Variant(texto))) {
        texto = vb::Format(vb::Variant(texto), formato);
        caixa->setText(texto);
    }
    // Tested after the rewriting, so the text left in the box must itself read as a date.
    if (!vb::IsDate(vb::Variant(texto))) {
        forms::MsgBox(QStringLiteral("Data inválida."), forms::vbCritical, vb::App::Title());
        return false;
    }
    return true;
}

} // namespace LmDate
