// The fixed texts of the game scene by row, one table per group of languages.
// A row the table leaves out is reserved and holds no text; "" is a cell
// with no text in that language. Rows and texts as the translators gave
// them, spelling included: change a text here, nowhere else.
#include "app/TextTable.h"

namespace TextTable {

// Columns: English, Korean, Japanese (English also serves every name no other column has).
constexpr Row<3> kEnglishKoreanJapanese[] = {
    {2, {"Velumi", "벨루미", "ベルミ"}},
    {3, {"Name", "Name", "キャラ名"}},
    {4,
     {"Do you want to save\nbefore going to studio?", "저장 후 스튜디오로\n이동하시겠습니까?",
      "保存してスタジオに\n移動しますか?"}},
    {5, {"Move after saving", "저장하고 이동", "保存して移動"}},
    {6, {"Move without saving", "저장하지 않고 이동", "保存せずに移動"}},
    {8, {"Yes", "예", "はい"}},
    {9, {"No", "아니오", "いいえ"}},
    {10, {"There is no empty slot", "더이상 빈 슬롯이 없습니다", "キャラのスロットがいっぱいです。"}},
    {11, {"OK", "확인", "OK"}},
    {12, {"Do you want to load character?", "캐릭터를 불러오시겠습니까?", "キャラクターをロードしますか？"}},
    {13, {"Cancel", "취소", "キャンセル"}},
    {14,
     {"Do you want to delete the character?", "캐릭터를 삭제하시겠습니까?", "キャラクターを削除しますか？"}},
    {16,
     {"Do you want to reset current character?", "현재 캐릭터를 초기화하시겠습니까?",
      "現在のキャラクターを初期化しますか？"}},
    {17,
     {"Would you like to see\nthe ad to obtain it?", "광고를 보고 획득하시겠습니까?",
      "広告を見て取得しますか？"}},
    {19, {"Preparing for update", "업데이트 준비중입니다", "アップデート準備中です"}},
    {20, {"Do you want to exit the game?", "게임을 종료하시겠습니까?", "ゲームを終了しますか？"}},
    {21, {"Sold out", "구매완료", "売り切れ"}},
    {22, {"Do you want to buy this item?", "아이템을 구매하시겠습니까?", "この商品を購入しますか？"}},
    {23, {"New item!!", "새로운 아이템 획득!!", "新商品！！"}},
    {24, {"Do you want to overwrite the character?", "캐릭터를 덮어쓰시겠습니까?", "上書きしますか？"}},
    {25, {"This item is already obtained", "보유중인 아이템 획득", "この商品はすでに入手済みです"}},
    {26, {"", "받기", ""}},
    {32, {"Do you want to buy this item?", "이 상품을 구매하시겠습니까?", "この商品を購入しますか？"}},
    {53,
     {"Your changes this session\nwill not be saved.", "이번에 바꾼 내용은\n저장되지 않습니다.",
      "今回の変更は\n保存されません。"}},
};

// Columns: Thai, Indonesian, Malaysia.
constexpr Row<3> kThaiIndonesianMalaysia[] = {
    {2, {"Velumi", "Velumi", "Velumi"}},
    {3, {"ชื่อ", "Nama", "Nama"}},
    {4,
     {"คคุณต้องการที่จะบันทึ\nกก่อนที่จะไปสตูดิโอ?", "Apakah Anda ingin menyimpan\nsebelum pergi ke studio?",
      "Adakah anda mahu menyimpan\nsebelum pergi ke studio?"}},
    {5, {"ย้ายหลังจากบันทึก", "Pindah setelah menyimpan", "Bergerak selepas menyimpan"}},
    {6, {"ย้ายโดยไม่บันทึก", "Bergerak tanpa menyimpan", "Bergerak tanpa menyimpan"}},
    {8, {"ใช่", "Ya", "Ya"}},
    {9, {"ไม่ใช่", "tidak", "Tidak"}},
    {10, {"ช่องเสียบเต็ม", "Slot sudah penuh", "Tiada slot kosong"}},
    {11, {"ตกลง", "OK", "OK"}},
    {12,
     {"คุณต้องการที่จะโหลดตัวละคร?", "Apakah Anda ingin memuat karakter?",
      "Adakah anda mahu memuatkan\nkarakter?"}},
    {13, {"ยกเลิก", "Batal", "Batal"}},
    {14,
     {"คุณแน่ใจหรือว่าต้องการลบตัวละคร?", "Anda yakin ingin menghapus karakter?",
      "Adakah anda pasti mahu\nmemadamkan karakter itu?"}},
    {16,
     {"คุณต้องการรีเซ็ตอักขระปัจจุบันหรือไม่?", "Apakah Anda ingin mengatur ulang\nkarakter saat ini?",
      "Adakah anda mahu menetapkan semula\nkarakter semasa?"}},
    {17,
     {"คุณต้องการที่จะเห็นโฆษณาที่จะได้รับมัน?", "Apakah Anda ingin melihat iklan\ndan memperoleh item?",
      "Apakah anda ingin melihat\niklan untuk mendapatkannya?"}},
    {19, {"กำลังเตรียมการอัปเดต", "Ini akan diperbarui", "Ia akan dikemas kini"}},
    {20,
     {"คุณแน่ใจหรือไม่ว่าต้องการออกจากเกม?", "Anda yakin ingin keluar dari game?",
      "Adakah anda mahu keluar\ndari permainan?"}},
    {21, {"ขายหมดแล้ว", "Habis terjual", "Habis dijual"}},
    {22, {"คุณต้องการซื้อสินค้านี้หรือไม่", "Anda ingin membeli item ini?", "Adakah anda ingin membeli item ini?"}},
    {23, {"ไอเท็มใหม่!!", "Item baru!!", "Item baru!!"}},
    {24,
     {"คุณต้องการเขียนทับตัวละครหรือไม่?", "Apakah Anda ingin menimpa karakter?",
      "Adakah anda mahu menimpa watak itu?"}},
    {25, {"ได้รับรายการนี้แล้ว", "Item ini sudah diperoleh", "Item ini sudah diperolehi"}},
    {26, {"", "", ""}},
    {32, {"คุณต้องการซื้อสินค้าชิ้นนี้หรือไม่", "Anda ingin membeli barang ini?", "Adakah anda ingin membeli item ini?"}},
    {53,
     {"การเปลี่ยนแปลงในครั้งนี้\nจะไม่ถูกบันทึก", "Perubahan sesi ini\ntidak akan disimpan.",
      "Perubahan dalam sesi ini\ntidak akan disimpan."}},
};

// Columns: ChineseTraditional, ChineseSimplified.
constexpr Row<2> kChinese[] = {
    {2, {"Velumi", "Velumi"}},
    {3, {"名稱", "名字"}},
    {4, {"您想去工作室之前要保存嗎？", "您想储存角色以后\n去工作室吗？"}},
    {5, {"保存後移動", "保存角色后移动"}},
    {6, {"移動而不保存", "不保存角色后移动"}},
    {8, {"是", "是"}},
    {9, {"沒有", "没有"}},
    {10, {"插槽已滿", "插槽已满了"}},
    {11, {"OK", "确认"}},
    {12, {"您想加載角色嗎？", "您想加载角色吗？"}},
    {13, {"取消", "取消"}},
    {14, {"您確定要刪除角色嗎？", "您想删除角色吗"}},
    {16, {"您想重置當前角色嗎？", "您想初始化现在你的角色吗？"}},
    {17, {"您拿廣告拿到它嗎？", "您想买这个包吗？"}},
    {19, {"正在準備更新", "正在更新中。。。"}},
    {20, {"您確定要退出遊戲嗎？", "您要结束游戏吗？"}},
    {21, {"售罄", "卖光了"}},
    {22, {"您想買這個新道具嗎？", "您想买这个项目吗？"}},
    {23, {"新道具!!", "新道具！！"}},
    {24, {"您想覆蓋這個角色嗎？", "您想改写角色符么?"}},
    {25, {"此道具已獲得", "此道具已获得"}},
    {26, {"", ""}},
    {32, {"你想買這個項目嗎？", "你想买这个项目吗？"}},
    {53, {"本次的變更\n將不會被儲存。", "本次的更改\n将不会被保存。"}},
};

// Columns: French, Portuguese.
constexpr Row<2> kFrenchPortuguese[] = {
    {2, {"Velumi", "Velumi"}},
    {3, {"Prénom", "Name"}},
    {4, {"Voulez-vous enregistrer\navant de passer à studio?", "Você quer salvar\nantes de ir ao estúdio?"}},
    {5, {"Déplacer après la sauvegarde", "Mova-se depois de salvar"}},
    {6, {"Déplacer sans sauvegarder", "Mova sem salvar"}},
    {8, {"Oui", "Sim"}},
    {9, {"Non", "não"}},
    {10, {"La fente est pleine", "Não há slot vazio"}},
    {11, {"OK", "OK"}},
    {12, {"Voulez-vous charger le personnage?", "Você gostaria de\ncarregar o personagem?"}},
    {13, {"Annuler", "Cancelar"}},
    {14, {"Êtes-vous sûr de vouloir\nsupprimer le personnage?", "Você quer apagar o personagem?"}},
    {16, {"Voulez-vous réinitialiser\nle personnage actuel?", "Você quer inicializar o\npersonagem atual?"}},
    {17, {"Voulez-vous voir\nl'annonce pour l'obtenir?", "Você gostaria de ver\no anúncio e obtê-lo?"}},
    {19, {"Il va être mis à jour", "Preparando para atualização"}},
    {20, {"Êtes-vous sûr de vouloir quitter le jeu?", "Você quer sair do jogo?"}},
    {21, {"Épuisé", "Esgotado"}},
    {22, {"Voulez-vous acheter cet article?", "Você quer comprar este item?"}},
    {23, {"Nouvel article!!", "Novo item!!"}},
    {24, {"Voulez-vous écraser le personnage?", "Você quer sobrescrever o personagem?"}},
    {25, {"Cet article est déjà obtenu", "Este item já foi obtido"}},
    {26, {"", ""}},
    {32, {"Voulez-vous acheter cet article?", "Você quer comprar este item?"}},
    {53, {"Les modifications de cette\nsession ne seront pas enregistrées.", "As alterações desta sessão\nnão serão salvas."}},
};

// The span views the constant table itself: nothing is copied, and it stays valid for the whole
// run because the table and its string literals have static storage. Being constexpr, the table is
// ready even for code that runs before main. A position in the span is not a row number, since
// numbers are skipped: row 6 sits at index 4 but row 8 at index 5, and row 53 at index 23. Find a
// text by comparing the row field, then pick the column in the order given above the table.
std::span<const Row<3>> EnglishKoreanJapanese() {
    return kEnglishKoreanJapanese;
}
// Has the same 24 row numbers in the same ascending order as the other three tables, so a row
// found in one exists in all. A row added to one table has to be added to the others to keep that
// true. The span takes its length from the array, so a new row needs no count changed. A line
// break inside a text is part of it: row 12 is one line in Thai and Indonesian but two in
// Malaysia, so the number of lines differs by column.
std::span<const Row<3>> ThaiIndonesianMalaysia() {
    return kThaiIndonesianMalaysia;
}
// Two columns make this a Row<2>, a different type from the Row<3> of the first two tables, so
// code that handles both needs a template or an overload. The column count is checked in one
// direction: a third text in a row does not compile, but a row with one text does, and its second
// cell becomes an empty view. Check both cells when adding a row. Column 0 is Traditional and
// column 1 Simplified; swapping them compiles too.
std::span<const Row<2>> Chinese() {
    return kChinese;
}
// The cells are string views, whose size counts bytes and not letters: in UTF-8 the "não" of row 9
// has 3 letters but 4 bytes, so cutting a text by length can split a letter. The views come from
// literals and can be kept without copying. Rows 22 and 32 hold equal texts here but differ in
// other tables, Korean for one, so they must stay separate rows.
std::span<const Row<2>> FrenchPortuguese() {
    return kFrenchPortuguese;
}

}  // namespace TextTable
