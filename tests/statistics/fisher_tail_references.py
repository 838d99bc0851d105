#!/usr/bin/env python3
"""Reference upper tails of Fisher's F for statistics_test.cpp: the regularised incomplete beta
I_x(df2 / 2, df1 / 2) at x = df2 / (df2 + df1 f) from mpmath at 80 digits, its leading 25 digits
truncated and the exponent of the last.
"""
import mpmath as mp

mp.mp.dps = 80


def leading(value, count=25):
    exponent = int(mp.floor(mp.log10(value)))
    digits = int(mp.floor(value * mp.mpf(10) ** (count - 1 - exponent)))
    if digits >= 10**count:  # log10 rounded up past a power of ten
        digits //= 10
        exponent += 1
    return str(digits), exponent - (count - 1)


if __name__ == "__main__":
    # (digits, exponent): the ratio is digits * 10^exponent
    for digits, exponent, df1, df2 in (("375", -1, 1, 4), ("32", -1, 2, 20), ("4", 0, 3, 13),
                                       ("3", -1, 4, 30), ("1", -3, 9, 490), ("22", 2, 9, 490),
                                       ("1", 28, 1, 1), ("123456789", -3, 9, 498), ("1", 0, 5, 7),
                                       ("1", 0, 7, 3), ("0", 0, 2, 7)):
        f = mp.mpf(digits) * mp.mpf(10) ** exponent
        tail = mp.betainc(mp.mpf(df2) / 2, mp.mpf(df1) / 2, 0, df2 / (df2 + df1 * f),
                          regularized=True)
        text, last = leading(tail)
        print(f'    {{"{digits}", {exponent}, {df1}, {df2}, "{text}", {last}}},')
