#!/usr/bin/python3
# The user guide as HTML pages for the installed documentation: each Markdown page becomes a page
# of the same name, with links between the pages pointing at the HTML ones.
import pathlib
import re
import sys

import markdown

source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
target.mkdir(parents=True, exist_ok=True)
for page in sorted(source.glob("*.md")):
    text = page.read_text(encoding="utf-8")
    text = re.sub(r"\]\(([0-9A-Za-z_-]+)\.md\)", r"](\1.html)", text)
    title = text.splitlines()[0].lstrip("# ").strip()
    body = markdown.markdown(text, extensions=["tables", "fenced_code"])
    name = "index.html" if page.stem == "README" else page.stem + ".html"
    (target / name).write_text(
        '<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="utf-8">\n'
        f"<title>{title}</title>\n"
        "<style>body{max-width:60em;margin:2em auto;font-family:sans-serif;line-height:1.6}"
        "img{max-width:100%;border:1px solid #ccc}table{border-collapse:collapse}"
        "td,th{border:1px solid #ccc;padding:.2em .5em}pre{background:#f4f4f4;padding:.5em}"
        "</style>\n</head>\n<body>\n"
        + body.replace('href="README.html"', 'href="index.html"')
        + '\n<p><a href="index.html">目次</a></p>\n</body>\n</html>\n',
        encoding="utf-8",
    )
