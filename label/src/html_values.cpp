// SPDX-License-Identifier: MIT
#include "html_values.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace kx::detail {

namespace {

// Turns markup text into character codes and colours by searching two constant tables and by
// parsing CSS colour notation. Both tables are binary searched, so their order is checked at
// compile time before any lookup can rely on it. CssColor tries its notations in turn, a hash
// form, a function form, then a name, and each successful numeric or named result passes through
// FromRgb to get TColor's byte order. Text is handled as views, and malformed input comes back as
// an empty result or 0, with no error raised. Nothing here keeps state between calls.
struct TNamedEntity {
  std::u16string_view Name;
  // One UTF-16 unit, so an entry can only name a character below U+10000. No entry uses 0, which
  // leaves 0 free as HtmlEntity's answer for an unknown name.
  char16_t Code;
};

// Sorted by name, code unit by code unit.
constexpr TNamedEntity kEntities[] = {
    {u"AElig", 0x00C6},  {u"AMP", 0x0026},     {u"Aacute", 0x00C1},  {u"Acirc", 0x00C2},   {u"Agrave", 0x00C0},
    {u"Alpha", 0x0391},  {u"Aring", 0x00C5},   {u"Atilde", 0x00C3},  {u"Auml", 0x00C4},    {u"Beta", 0x0392},
    {u"Ccedil", 0x00C7}, {u"Chi", 0x03A7},     {u"Dagger", 0x2021},  {u"Delta", 0x0394},   {u"ETH", 0x00D0},
    {u"Eacute", 0x00C9}, {u"Ecirc", 0x00CA},   {u"Egrave", 0x00C8},  {u"Epsilon", 0x0395}, {u"Eta", 0x0397},
    {u"Euml", 0x00CB},   {u"GT", 0x003E},      {u"Gamma", 0x0393},   {u"Iacute", 0x00CD},  {u"Icirc", 0x00CE},
    {u"Igrave", 0x00CC}, {u"Iota", 0x0399},    {u"Iuml", 0x00CF},    {u"Kappa", 0x039A},   {u"LT", 0x003C},
    {u"Lambda", 0x039B}, {u"Mu", 0x039C},      {u"Ntilde", 0x00D1},  {u"Nu", 0x039D},      {u"OElig", 0x0152},
    {u"Oacute", 0x00D3}, {u"Ocirc", 0x00D4},   {u"Ograve", 0x00D2},  {u"Omega", 0x03A9},   {u"Omicron", 0x039F},
    {u"Oslash", 0x00D8}, {u"Otilde", 0x00D5},  {u"Ouml", 0x00D6},    {u"Phi", 0x03A6},     {u"Pi", 0x03A0},
    {u"Prime", 0x2033},  {u"Psi", 0x03A8},     {u"QUOT", 0x0022},    {u"Rho", 0x03A1},     {u"Scaron", 0x0160},
    {u"Sigma", 0x03A3},  {u"THORN", 0x00DE},   {u"Tau", 0x03A4},     {u"Theta", 0x0398},   {u"Uacute", 0x00DA},
    {u"Ucirc", 0x00DB},  {u"Ugrave", 0x00D9},  {u"Upsilon", 0x03A5}, {u"Uuml", 0x00DC},    {u"Xi", 0x039E},
    {u"Yacute", 0x00DD}, {u"Yuml", 0x0178},    {u"Zeta", 0x0396},    {u"aacute", 0x00E1},  {u"acirc", 0x00E2},
    {u"acute", 0x00B4},  {u"aelig", 0x00E6},   {u"agrave", 0x00E0},  {u"alefsym", 0x2135}, {u"alpha", 0x03B1},
    {u"amp", 0x0026},    {u"and", 0x2227},     {u"ang", 0x2220},     {u"apos", 0x0027},    {u"aring", 0x00E5},
    {u"asymp", 0x2248},  {u"atilde", 0x00E3},  {u"auml", 0x00E4},    {u"bdquo", 0x201E},   {u"beta", 0x03B2},
    {u"brvbar", 0x00A6}, {u"bull", 0x2022},    {u"cap", 0x2229},     {u"ccedil", 0x00E7},  {u"cedil", 0x00B8},
    {u"cent", 0x00A2},   {u"chi", 0x03C7},     {u"circ", 0x02C6},    {u"clubs", 0x2663},   {u"cong", 0x2245},
    {u"copy", 0x00A9},   {u"crarr", 0x21B5},   {u"cup", 0x222A},     {u"curren", 0x00A4},  {u"dArr", 0x21D3},
    {u"dagger", 0x2020}, {u"darr", 0x2193},    {u"deg", 0x00B0},     {u"delta", 0x03B4},   {u"diams", 0x2666},
    {u"divide", 0x00F7}, {u"eacute", 0x00E9},  {u"ecirc", 0x00EA},   {u"egrave", 0x00E8},  {u"empty", 0x2205},
    {u"emsp", 0x2003},   {u"ensp", 0x2002},    {u"epsilon", 0x03B5}, {u"equiv", 0x2261},   {u"eta", 0x03B7},
    {u"eth", 0x00F0},    {u"euml", 0x00EB},    {u"euro", 0x20AC},    {u"exist", 0x2203},   {u"fnof", 0x0192},
    {u"forall", 0x2200}, {u"frac12", 0x00BD},  {u"frac14", 0x00BC},  {u"frac34", 0x00BE},  {u"frasl", 0x2044},
    {u"gamma", 0x03B3},  {u"ge", 0x2265},      {u"gt", 0x003E},      {u"hArr", 0x21D4},    {u"harr", 0x2194},
    {u"hearts", 0x2665}, {u"hellip", 0x2026},  {u"iacute", 0x00ED},  {u"icirc", 0x00EE},   {u"iexcl", 0x00A1},
    {u"igrave", 0x00EC}, {u"image", 0x2111},   {u"infin", 0x221E},   {u"int", 0x222B},     {u"iota", 0x03B9},
    {u"iquest", 0x00BF}, {u"isin", 0x2208},    {u"iuml", 0x00EF},    {u"kappa", 0x03BA},   {u"lArr", 0x21D0},
    {u"lambda", 0x03BB}, {u"lang", 0x2329},    {u"laquo", 0x00AB},   {u"larr", 0x2190},    {u"lceil", 0x2308},
    {u"ldquo", 0x201C},  {u"le", 0x2264},      {u"lfloor", 0x230A},  {u"lowast", 0x2217},  {u"loz", 0x25CA},
    {u"lrm", 0x200E},    {u"lsaquo", 0x2039},  {u"lsquo", 0x2018},   {u"lt", 0x003C},      {u"macr", 0x00AF},
    {u"mdash", 0x2014},  {u"micro", 0x00B5},   {u"middot", 0x00B7},  {u"minus", 0x2212},   {u"mu", 0x03BC},
    {u"nabla", 0x2207},  {u"nbsp", 0x00A0},    {u"ndash", 0x2013},   {u"ne", 0x2260},      {u"ni", 0x220B},
    {u"not", 0x00AC},    {u"notin", 0x2209},   {u"nsub", 0x2284},    {u"ntilde", 0x00F1},  {u"nu", 0x03BD},
    {u"oacute", 0x00F3}, {u"ocirc", 0x00F4},   {u"oelig", 0x0153},   {u"ograve", 0x00F2},  {u"oline", 0x203E},
    {u"omega", 0x03C9},  {u"omicron", 0x03BF}, {u"oplus", 0x2295},   {u"or", 0x2228},      {u"ordf", 0x00AA},
    {u"ordm", 0x00BA},   {u"oslash", 0x00F8},  {u"otilde", 0x00F5},  {u"otimes", 0x2297},  {u"ouml", 0x00F6},
    {u"para", 0x00B6},   {u"part", 0x2202},    {u"permil", 0x2030},  {u"perp", 0x22A5},    {u"phi", 0x03C6},
    {u"pi", 0x03C0},     {u"piv", 0x03D6},     {u"plusmn", 0x00B1},  {u"pound", 0x00A3},   {u"prime", 0x2032},
    {u"prod", 0x220F},   {u"prop", 0x221D},    {u"psi", 0x03C8},     {u"quot", 0x0022},    {u"rArr", 0x21D2},
    {u"radic", 0x221A},  {u"rang", 0x232A},    {u"raquo", 0x00BB},   {u"rarr", 0x2192},    {u"rceil", 0x2309},
    {u"rdquo", 0x201D},  {u"real", 0x211C},    {u"reg", 0x00AE},     {u"rfloor", 0x230B},  {u"rho", 0x03C1},
    {u"rlm", 0x200F},    {u"rsaquo", 0x203A},  {u"rsquo", 0x2019},   {u"sbquo", 0x201A},   {u"scaron", 0x0161},
    {u"sdot", 0x22C5},   {u"sect", 0x00A7},    {u"shy", 0x00AD},     {u"sigma", 0x03C3},   {u"sigmaf", 0x03C2},
    {u"sim", 0x223C},    {u"spades", 0x2660},  {u"sub", 0x2282},     {u"sube", 0x2286},    {u"sum", 0x2211},
    {u"sup", 0x2283},    {u"sup1", 0x00B9},    {u"sup2", 0x00B2},    {u"sup3", 0x00B3},    {u"supe", 0x2287},
    {u"szlig", 0x00DF},  {u"tau", 0x03C4},     {u"there4", 0x2234},  {u"theta", 0x03B8},   {u"thetasym", 0x03D1},
    {u"thinsp", 0x2009}, {u"thorn", 0x00FE},   {u"tilde", 0x02DC},   {u"times", 0x00D7},   {u"trade", 0x2122},
    {u"uArr", 0x21D1},   {u"uacute", 0x00FA},  {u"uarr", 0x2191},    {u"ucirc", 0x00FB},   {u"ugrave", 0x00F9},
    {u"uml", 0x00A8},    {u"upsih", 0x03D2},   {u"upsilon", 0x03C5}, {u"uuml", 0x00FC},    {u"weierp", 0x2118},
    {u"xi", 0x03BE},     {u"yacute", 0x00FD},  {u"yen", 0x00A5},     {u"yuml", 0x00FF},    {u"zeta", 0x03B6},
    {u"zwj", 0x200D},    {u"zwnj", 0x200C},
};

// Names are stored in lower case only, because CssColor lowers its input before searching. Two
// names may share a value, as "gray" and "grey" do.
struct TNamedColor {
  std::string_view Name;
  std::uint32_t Rgb;  // 0xRRGGBB
};

// Sorted by name.
constexpr TNamedColor kColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// Compares each entry with the one before it, in both tables. The comparison is strict, so a
// duplicate name fails just as a misplaced one does.
constexpr bool EntitiesAreSorted() {
  for (std::size_t I = 1; I < std::size(kEntities); ++I)
    if (!(kEntities[I - 1].Name < kEntities[I].Name)) return false;
  for (std::size_t I = 1; I < std::size(kColors); ++I)
    if (!(kColors[I - 1].Name < kColors[I].Name)) return false;
  return true;
}
// A new entry put in the wrong place stops the build here. Without this the binary searches would
// simply miss some names at run time.
static_assert(EntitiesAreSorted());

// Swaps the red and blue bytes and leaves green where it is, since TColor keeps red in the lowest
// byte. Dark orange, 0xFF8C00, becomes 0x008CFF.
constexpr TColor FromRgb(std::uint32_t Rgb) {
  return static_cast<TColor>(((Rgb >> 16) & 0xFF) | (Rgb & 0xFF00) | ((Rgb & 0xFF) << 16));
}

// Gives 0 to 15, or -1 for anything that is not an ASCII hex digit, so callers test the sign
// before using the value.
int HexDigit(char16_t C) {
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'a' && C <= u'f') return C - u'a' + 10;
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  return -1;
}

// Only the digits are checked here, not how many there are. An empty view gives 0 and more than
// eight digits lose their high ones, so the caller must judge the length itself.
std::optional<std::uint32_t> HexNumber(std::u16string_view Digits) {
  std::uint32_t V = 0;
  for (const char16_t C : Digits) {
    const int D = HexDigit(C);
    if (D < 0) return std::nullopt;
    // Each digit moves the earlier ones up four bits: "1f" goes from 0x1 to 0x1F.
    V = (V << 4) | static_cast<std::uint32_t>(D);
  }
  return V;
}

// One channel of rgb(): 0 to 255, or a percentage of 255.
std::optional<std::uint32_t> Channel(std::u16string_view Text) {
  // Lets the arguments have space around the commas, as in "rgb(1, 2, 3)".
  Text = TrimHtml(Text);
  const bool Percent = !Text.empty() && Text.back() == u'%';
  // The view is not trimmed again, so a space between number and sign, as in "50 %", makes the
  // channel invalid.
  if (Percent) Text.remove_suffix(1);
  // Three digits at most keep V at 999 or less, so the sum below cannot overflow. This also
  // refuses a lone "%", a padded "0255" and a decimal such as "12.5".
  if (Text.empty() || Text.size() > 3) return std::nullopt;
  std::uint32_t V = 0;
  for (const char16_t C : Text) {
    // Signs and decimal points end up here too: "-5" gives no channel rather than being clamped to
    // 0.
    if (C < u'0' || C > u'9') return std::nullopt;
    V = V * 10 + static_cast<std::uint32_t>(C - u'0');
  }
  // The percentage is capped before scaling, and the division rounds down: 50% gives 12750 / 100 =
  // 127, while 150% counts as 100% and gives 255.
  if (Percent) V = std::min<std::uint32_t>(V, 100) * 255 / 100;
  // A number that is too large is clamped, not refused, so 300 becomes 255.
  return std::min<std::uint32_t>(V, 255);
}

}  // namespace

// Expects the bare name, without the ampersand or semicolon, since that is how the table holds it.
char16_t HtmlEntity(std::u16string_view Name) {
  const auto* End = std::end(kEntities);
  const auto* It = std::lower_bound(std::begin(kEntities), End, Name,
                                    [](const TNamedEntity& E, std::u16string_view N) { return E.Name < N; });
  // The search stops at the first name not less than the wanted one, which may be a different
  // name: "foo" lands on "forall". The end test has to come first, because a name after the last
  // entry leaves nothing to read.
  return It != End && It->Name == Name ? It->Code : char16_t{0};
}

// Only the view shrinks, so the result points into the caller's text and is valid only as long as
// that text is. Text that is all white space gives an empty view.
std::u16string_view TrimHtml(std::u16string_view Text) {
  while (!Text.empty() && IsHtmlWhite(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsHtmlWhite(Text.back())) Text.remove_suffix(1);
  return Text;
}

// Both sides are folded, so either may be in any case. Only A to Z are folded; an accented letter
// has to match exactly, and therefore never equals an ASCII one.
bool EqualsNoCase(std::u16string_view A, std::string_view B) {
  // Besides being a quick answer, equal lengths are what keep B[I] in range in the loop.
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    char16_t C = A[I];
    if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C - u'A' + u'a');
    char D = B[I];
    if (D >= 'A' && D <= 'Z') D = static_cast<char>(D - 'A' + 'a');
    // The cast keeps B's unit in 0 to 255 where char is signed; otherwise a byte above 0x7F would
    // compare as a negative number.
    if (C != static_cast<unsigned char>(D)) return false;
  }
  return true;
}

// The first character and the presence of a bracket choose the notation, and a form once chosen is
// final: a bad hash or function form is not tried again as a name.
std::optional<TColor> CssColor(std::u16string_view Text) {
  Text = TrimHtml(Text);
  // The limit bounds the work on long input and is well above the longest colour name, at 20
  // letters. It counts the whole trimmed text, including spaces inside a function form.
  if (Text.empty() || Text.size() > 64) return std::nullopt;
  if (Text.front() == u'#') {
    const std::u16string_view Digits = Text.substr(1);
    // Runs before the length is known to be right. That is harmless, as the switch below refuses a
    // bare "#" and overlong digits whatever value they gave.
    const std::optional<std::uint32_t> V = HexNumber(Digits);
    if (!V) return std::nullopt;
    switch (Digits.size()) {
      case 3: {
        // Multiplying a digit by 0x11 doubles it: "#f80" splits into F, 8 and 0 and becomes FF, 88
        // and 00, the same as "#ff8800".
        const std::uint32_t R = (*V >> 8) & 0xF, G = (*V >> 4) & 0xF, B = *V & 0xF;
        return FromRgb((R * 0x11) << 16 | (G * 0x11) << 8 | B * 0x11);
      }
      case 6: return FromRgb(*V);
      // The mask removes the leading alpha pair, so "#80ff8c00" gives the same colour as
      // "#ff8c00".
      case 8: return FromRgb(*V & 0xFFFFFF);  // #aarrggbb, as Qt reads it
      default: return std::nullopt;
    }
  }
  const std::size_t Open = Text.find(u'(');
  if (Open != std::u16string_view::npos) {
    // Trimming here allows white space between the function name and its bracket.
    const std::u16string_view Function = TrimHtml(Text.substr(0, Open));
    // The closing bracket must be the last character of the trimmed text, so anything written
    // after it makes the whole value invalid.
    if ((!EqualsNoCase(Function, "rgb") && !EqualsNoCase(Function, "rgba")) || Text.back() != u')') return std::nullopt;
    // Takes what lies between the brackets. The last character is known to be the closing one, so
    // the length cannot go below zero: "rgb(1,2,3)" has 10 characters with the bracket at 3,
    // leaving 5.
    std::u16string_view Args = Text.substr(Open + 1, Text.size() - Open - 2);
    std::array<std::uint32_t, 3> Rgb{};
    for (std::size_t I = 0; I < 3; ++I) {
      const std::size_t Comma = Args.find(u',');
      // The first two channels must be followed by a comma; the third may end the list or be
      // followed by an alpha. Channels separated only by spaces are refused.
      if (I < 2 && Comma == std::u16string_view::npos) return std::nullopt;
      // With no comma left, Comma is npos and the substring runs to the end, which is how the last
      // channel of a three-part list is read.
      const std::optional<std::uint32_t> C = Channel(Args.substr(0, Comma));
      if (!C) return std::nullopt;
      Rgb[I] = *C;
      // Steps past the comma to the next channel. What remains after the third one, the alpha, is
      // dropped without being checked.
      Args = Comma == std::u16string_view::npos ? std::u16string_view() : Args.substr(Comma + 1);
    }
    return FromRgb(Rgb[0] << 16 | Rgb[1] << 8 | Rgb[2]);
  }
  // Handled apart from the table because clNone is a special value, not an RGB colour that FromRgb
  // could produce.
  if (EqualsNoCase(Text, "transparent")) return clNone;
  std::string Lower;
  for (const char16_t C : Text) {
    // Must come before the narrowing to char: U+0161 would lose its high byte and turn into "a",
    // so a foreign word could pass for a colour name.
    if (C > 0x7F) return std::nullopt;
    Lower.push_back(static_cast<char>(C >= u'A' && C <= u'Z' ? C - u'A' + u'a' : C));
  }
  const auto* End = std::end(kColors);
  // Lower is in the table's own case, and the comparison is the same byte order that the
  // compile-time check uses, which the search depends on.
  const auto* It = std::lower_bound(std::begin(kColors), End, std::string_view(Lower),
                                    [](const TNamedColor& E, std::string_view N) { return E.Name < N; });
  // As in HtmlEntity, the entry found may only be a neighbour, so the name has to match in full; a
  // prefix such as "light" is no colour.
  if (It == End || It->Name != Lower) return std::nullopt;
  return FromRgb(It->Rgb);
}

}  // namespace kx::detail
