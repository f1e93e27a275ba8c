/*
 * Scans a statement from the left, skipping blanks and comments, until any other character settles
 * the answer.
 */
#include "UpdateSQL.h"

bool isOnlyComments(const QString& sql)
{
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c.isSpace()) continue;
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const int end = sql.indexOf("*/", i + 2);
            if (end < 0) return true;
            // Lands on the closing slash; the loop's ++i then steps past it.
            i = end + 1;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const int end = sql.indexOf('\n', i);
            if (end < 0) return true;
            i = end;
            continue;
        }
        return false;
    }
    return true;
}
