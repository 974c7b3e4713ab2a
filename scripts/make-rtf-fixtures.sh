#!/usr/bin/env bash
# Remakes the RTF reader's interop fixtures in tests/richtext/fixtures from
# the sources in tests/richtext/fixtures/sources, with the real programs:
# LibreOffice Writer (soffice), AbiWord and pandoc, each skipped with a note
# when it is not installed. Not part of the build or of CI; after remaking,
# review the differences and the expectations in rtf_fixtures_test.cpp.
#
#   apt-get install libreoffice-writer-nogui abiword pandoc
#   scripts/make-rtf-fixtures.sh
set -euo pipefail
cd "$(dirname "$0")/.."

fixtures=tests/richtext/fixtures
sources=$fixtures/sources
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soffice_run=(soffice --headless --norestore "-env:UserInstallation=file://$work/profile")

if command -v soffice >/dev/null; then
  "${soffice_run[@]}" --infilter="HTML (StarWriter)" --convert-to rtf --outdir "$work" "$sources/formatting.html" >/dev/null
  cp "$work/formatting.rtf" "$fixtures/libreoffice_formatting.rtf"
  "${soffice_run[@]}" --convert-to rtf --outdir "$work" "$sources/structure.fodt" >/dev/null
  cp "$work/structure.rtf" "$fixtures/libreoffice_structure.rtf"
  echo "made libreoffice_formatting.rtf, libreoffice_structure.rtf"
else
  echo "soffice not installed: LibreOffice fixtures kept as they are"
fi

if command -v abiword >/dev/null && command -v soffice >/dev/null; then
  # AbiWord reads HTML poorly; it converts LibreOffice's ODT of the same page.
  "${soffice_run[@]}" --infilter="HTML (StarWriter)" --convert-to odt --outdir "$work" "$sources/formatting.html" >/dev/null
  abiword --to=rtf --to-name="$work/abiword.rtf" "$work/formatting.odt" >/dev/null 2>&1
  cp "$work/abiword.rtf" "$fixtures/abiword_formatting.rtf"
  echo "made abiword_formatting.rtf"
else
  echo "abiword or soffice not installed: AbiWord fixture kept as it is"
fi

if command -v pandoc >/dev/null; then
  pandoc -f html -t rtf -s "$sources/formatting.html" -o "$fixtures/pandoc_formatting.rtf"
  echo "made pandoc_formatting.rtf"
else
  echo "pandoc not installed: pandoc fixture kept as it is"
fi
