#pragma once
// The chart of ten products: each product description with the highest
// current sale price among its items, as ten labelled bars.
#include "platform/forms/Controls.h"

#include <QList>
#include <QStringList>

class QChartView;

class FrmGrapProduto : public forms::Form {
public:
    explicit FrmGrapProduto(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    // What the chart shows: the bars' labels and values, in order.
    QStringList Rotulos() const;
    QList<double> Valores() const;

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void PreencheGrafico();

    // Qt member: the chart control (no control of the forms layer draws charts).
    QChartView *Grafico = nullptr;
};
