// Stands in for the desktop's regional settings until destroyed: Qt's private QSystemLocale,
// so a test program that includes this links Qt6::CorePrivate.
#pragma once

#include <QtCore/private/qlocale_p.h>
#include <QVariant>

class TFakeRegion : public QSystemLocale {
public:
    explicit TFakeRegion(QString decimalPoint) : decimalPoint_(std::move(decimalPoint)) {}

    QVariant query(QueryType type, QVariant in) const override {
        if (type == DecimalPoint) {
            return decimalPoint_;
        }
        return QSystemLocale::query(type, std::move(in));
    }

private:
    QString decimalPoint_;
};
