// The names of the fixed-decimal number classes, for headers that only refer to them.
#pragma once

class CNum;
template <int Decimals>
class FixedNum;
template <int Decimals>
class FixedNumE;

using CNum0 = FixedNum<0>;
using CNum1 = FixedNum<1>;
using CNum2 = FixedNum<2>; ///< an amount of money
using CNum3 = FixedNum<3>;
using CNum4 = FixedNum<4>;
using CNum5 = FixedNum<5>;
using CNum6 = FixedNum<6>;

using CNum0E = FixedNumE<0>;
using CNum1E = FixedNumE<1>;
using CNum2E = FixedNumE<2>;
using CNum4E = FixedNumE<4>;
using CNum6E = FixedNumE<6>;
