#pragma once
// What the value tests share: readable QString output in failures and decimals written as text.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "zentavo/decimal.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zv::prueba_valores {
// The decimal a literal text stands for; a test fails when it is no number.
inline Decimal d(const char* t) {
    const auto r = Decimal::desde_texto(QString::fromUtf8(t));
    EXPECT_TRUE(r.has_value()) << t;
    return r.value_or(Decimal());
}
}  // namespace zv::prueba_valores
