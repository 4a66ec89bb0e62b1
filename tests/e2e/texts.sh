# Sourced: the program's own texts as the Shift-JIS bytes it must hand to Windows, written in hex
# so that a text stored in the wrong code page does not match. Needs: python.

hex_to_bytes() {
    "$python" -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$1"
}

# Window titles come back from X as UTF-8.
sjis_hex_to_utf8() {
    "$python" -c 'import sys; print(bytes.fromhex(sys.argv[1]).decode("cp932"))' "$1"
}

ascii_hex() {
    printf '%s' "$1" | od -An -tx1 | tr -d ' \n'
}

# 設定ファイルを選択してください。
settings_dialog_title_hex=90dd92e8837483408343838b82f0914991f082b582c482ad82be82b382a28142
# 保存するファイル名を!!!
picture_dialog_title_hex=95db91b682b782e9837483408343838b96bc82f0212121
# スペースを取り除きますか？
blank_question_hex=83588379815b835882f08ee682e88f9c82ab82dc82b782a98148
# " フォントを設定できませんでした。" (after the face name)
face_refused_suffix_hex=20837483488393836782f090dd92e882c582ab82dc82b982f182c582b582bd8142
# なんか上手く保存できなかったけど、もう一回TRY?
retry_question_hex=82c882f182a98fe38ee882ad95db91b682c582ab82c882a982c182bd82af82c7814182e082a488ea89f15452593f
# all_read_functor buffer over flow
overflow_text_hex=616c6c5f726561645f66756e63746f7220627566666572206f76657220666c6f77
# IPAゴシック, the Japanese name of the IPAGothic face
ipa_gothic_japanese_hex=495041835383568362834e

settings_dialog_title=$(sjis_hex_to_utf8 "$settings_dialog_title_hex")
picture_dialog_title=$(sjis_hex_to_utf8 "$picture_dialog_title_hex")
