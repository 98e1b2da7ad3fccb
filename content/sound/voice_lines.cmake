# The spoken lines: clip name and the Japanese text the speech synthesiser reads.
set(KIVUTO_VOICE_NAMES
  V101_title_call
  V207_creation_go
  V240_creation_connect_main1
  V242_creation_select_first
  V243_creation_select_next
  V244_creation_complete)
set(KIVUTO_VOICE_TEXTS
  "きかんしゃ キヴト!"
  "しゅっぱつ しんこう!"
  "がっちゃん!"
  "さいしょの しゃりょうを えらんでね"
  "つぎの しゃりょうを えらんでね"
  "できた!")
# A bright, friendly voice: female variant, raised pitch, unhurried.
set(KIVUTO_VOICE_ARGS -v ja+f4 -p 72 -s 140)
