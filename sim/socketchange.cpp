// SPDX-License-Identifier: MIT
#include "sim/socketchange.h"

#include "sim/chipmodel.h"
#include "sim/chipstatefile.h"
#include "sim/virtualwriter.h"

#include <QStringList>

namespace zentrik {

QString SocketChange::apply(VirtualWriter &writer, const QString &line, const QString &usualPart)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0).toLower();
    if (verb == QLatin1String("out") && words.size() <= 2) {
        QString error;
        if (words.size() == 2 && !ChipStateFile::save(words.at(1), writer.chip(), &error))
            return tr("取り外したチップを保存できません: %1").arg(error);
        writer.chip() = Chip();
        return {};
    }
    if (verb != QLatin1String("in") || words.size() > 2)
        return tr("ソケットの操作は out、out ファイル、in、in 品名 のどれかです: %1").arg(line);
    const QString part = words.value(1, usualPart);
    if (part.isEmpty())
        return tr("空のソケットで始めたときは、品名を付けてください（in AT90S2313）");
    const ChipModel *model = ChipModels::find(part);
    if (!model)
        return tr("品名がわかりません: %1").arg(part);
    writer.chip() = Chip(model);
    return {};
}

}
