#include "main/registries/FrmCadAtividade.h"

FrmCadAtividade::FrmCadAtividade()
    : CadastroPendente(QStringLiteral("Cadastro de Atividade"), true, QStringLiteral("Novo Cadastro de Atividade"),
                       QStringLiteral("Edita Cadastro de Atividade"),
                       QStringLiteral("Select * from  AtividadePed Where idAtividade = "))
{
}
