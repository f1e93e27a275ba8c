-- Draws a company logo for the demo: a 24-bit Windows bitmap, a coloured rectangle
-- with two white initials. Lives in pg_temp, so it leaves nothing behind.
CREATE FUNCTION pg_temp.le32(n integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT substr(h, 7, 2) || substr(h, 5, 2) || substr(h, 3, 2) || substr(h, 1, 2)
    FROM (SELECT lpad(to_hex(n), 8, '0') AS h) q
$$;

CREATE FUNCTION pg_temp.glifo(letra text) RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE letra
    WHEN 'A' THEN ARRAY['01110','10001','10001','11111','10001','10001','10001']
    WHEN 'D' THEN ARRAY['11110','10001','10001','10001','10001','10001','11110']
    WHEN 'F' THEN ARRAY['11111','10000','10000','11110','10000','10000','10000']
    WHEN 'L' THEN ARRAY['10000','10000','10000','10000','10000','10000','11111']
    WHEN 'S' THEN ARRAY['01111','10000','10000','01110','00001','00001','11110']
    WHEN 'V' THEN ARRAY['10001','10001','10001','10001','10001','01010','00100']
    ELSE          ARRAY['11111','10001','10001','10001','10001','10001','11111']
  END
$$;

-- 120 x 72 pixels; each font dot is a 6 x 6 block; rows are stored bottom-up.
CREATE FUNCTION pg_temp.logotipo(iniciais text, r integer, g integer, b integer)
RETURNS bytea LANGUAGE sql IMMUTABLE AS $$
  WITH dim AS (SELECT 120 AS w, 72 AS h),
  fundo AS (SELECT lpad(to_hex(b), 2, '0') || lpad(to_hex(g), 2, '0') || lpad(to_hex(r), 2, '0') AS cor),
  pixels AS (
    SELECT y, x,
           CASE WHEN y BETWEEN 15 AND 56
                 AND ((x BETWEEN 24 AND 53) OR (x BETWEEN 66 AND 95))
                 AND substr((pg_temp.glifo(substr(iniciais, CASE WHEN x < 60 THEN 1 ELSE 2 END, 1)))[(y - 15) / 6 + 1],
                            (CASE WHEN x < 60 THEN x - 24 ELSE x - 66 END) / 6 + 1, 1) = '1'
                THEN 'ffffff' ELSE (SELECT cor FROM fundo) END AS px
      FROM dim, generate_series(0, dim.h - 1) y, generate_series(0, dim.w - 1) x
  ),
  linhas AS (
    SELECT y, string_agg(px, '' ORDER BY x) AS linha FROM pixels GROUP BY y
  )
  SELECT decode(
           '424d' || pg_temp.le32(54 + w * h * 3) || '00000000' || pg_temp.le32(54)
        || pg_temp.le32(40) || pg_temp.le32(w) || pg_temp.le32(h) || '0100' || '1800'
        || pg_temp.le32(0) || pg_temp.le32(w * h * 3) || pg_temp.le32(2835) || pg_temp.le32(2835)
        || pg_temp.le32(0) || pg_temp.le32(0)
        || (SELECT string_agg(linha, '' ORDER BY y DESC) FROM linhas), 'hex')
    FROM dim
$$;
