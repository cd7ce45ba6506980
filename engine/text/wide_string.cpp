/*
 * Basic operations on zero-terminated UTF-16 strings and a small printf-like formatter. WideFormat
 * splits its format into literal bytes and conversions, passes strings straight to the writer and
 * has snprintf make the numbers as 8-bit text. The text it produces goes through WideWriter::Put,
 * which keeps one unit free for the terminator.
 */
#include "engine/text/wide_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/text/text_table.h"

size_t WideLength(const char16_t* text) {
  size_t n = 0;
  while (text[n]) n++;
  return n;
}

int WideCompare(const char16_t* a, const char16_t* b) {
  while (*a && *a == *b) {
    a++;
    b++;
  }
  // The difference of the first unlike units gives the order; a string that is a prefix of the
  // other sorts first, since its terminator is 0.
  return (int)*a - (int)*b;
}

void WideCopy(char16_t* out, size_t capacity, const char16_t* text) {
  if (capacity == 0) return;
  size_t n = 0;
  // One unit is kept for the terminator: capacity 4 turns "abcdef" into "abc".
  while (text[n] && n + 1 < capacity) {
    out[n] = text[n];
    n++;
  }
  out[n] = 0;
}

namespace {

struct WideWriter {
  char16_t* out;
  size_t capacity;
  size_t length;

  void Put(char16_t c) {
    if (length + 1 < capacity) out[length++] = c;
  }
  void PutWide(const char16_t* text) {
    for (; *text; text++) Put(*text);
  }
  void PutAnsi(const char* text) {
    char16_t unit[2];
    for (; *text; text++) {
      AnsiToWide(text, unit, 1);
      Put(unit[0]);
    }
  }
};

// Formats one printf conversion (not %s or %S) from the argument list.
void FormatNumber(WideWriter* writer, const char* directive, char conversion, bool isLong, va_list* args) {
  char text[128];
  switch (conversion) {
    case 'f': case 'F': case 'g': case 'G': case 'e': case 'E':
      snprintf(text, sizeof text, directive, va_arg(*args, double));
      break;
    case 'c':
      writer->Put((char16_t)va_arg(*args, int));
      return;
    default:
      if (isLong) snprintf(text, sizeof text, directive, va_arg(*args, long));
      else snprintf(text, sizeof text, directive, va_arg(*args, int));
      break;
  }
  writer->PutAnsi(text);
}

}  // namespace

int WideFormat(char16_t* out, size_t capacity, const char* format, ...) {
  if (capacity == 0) return 0;
  WideWriter writer = {out, capacity, 0};
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p; p++) {
    if (*p != '%') {
      char single[2] = {*p, 0};
      writer.PutAnsi(single);
      continue;
    }
    if (p[1] == '%') {
      writer.Put(u'%');
      p++;
      continue;
    }
    char directive[32];
    size_t n = 0;
    directive[n++] = *p++;
    bool isLong = false;
    while (*p && !strchr("diuxXcsSfFgGeE", *p) && n < sizeof directive - 2) {
      if (*p == 'l') isLong = true;
      else directive[n++] = *p;
      p++;
    }
    if (!*p) break;
    char conversion = *p;
    // Any "l" was held back while copying and goes in right before the conversion letter, where
    // printf expects it.
    if (isLong) directive[n++] = 'l';
    directive[n++] = conversion;
    directive[n] = 0;
    // Strings bypass the directive, so a width or precision given with them has no effect.
    if (conversion == 's') {
      const char16_t* text = va_arg(args, const char16_t*);
      writer.PutWide(text ? text : u"(null)");
    } else if (conversion == 'S') {
      const char* text = va_arg(args, const char*);
      writer.PutAnsi(text ? text : "(null)");
    } else {
      FormatNumber(&writer, directive, conversion, isLong, &args);
    }
  }
  va_end(args);
  out[writer.length] = 0;
  // The length after cutting, without the terminator; snprintf would return the full length
  // needed.
  return (int)writer.length;
}
