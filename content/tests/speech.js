#!/usr/bin/env node
'use strict';
// What the narration voices are given: the reviewed polyphone readings, numbers and years read as
// a Chinese reader reads them, units and symbols spoken, Latin words kept for the English voice,
// and Chinese names respelt for the English voice. Exit 77 without the npm packages.
const path = require('path');
process.chdir(path.join(__dirname, '..'));
try { require.resolve('pinyin-pro'); } catch (e) { console.log('npm packages not installed; skipping (run make content)'); process.exit(77); }
const speech = require('../lib/speech');
const { applyLexicon } = require('../lib/lexicon');

let failed = 0;
const table = (name, cases, fn) => {
  for (const [input, want] of cases) {
    const got = fn(input);
    const ok = typeof want === 'string' ? got.includes(want) : want.test(got);
    if (!ok) { failed++; console.log(`FAIL ${name}: ${JSON.stringify(input)} gave ${JSON.stringify(got)}, wanted ${want}`); }
  }
  console.log(`${failed ? '....' : 'ok  '} ${name} (${cases.length} cases)`);
};

// [Chinese text, numbered pinyin it must contain]
table('polyphones', [
  ['洪都拉斯的首都是特古西加尔巴。', 'hong2 du1 la1 si1'], ['缅甸的首都是内比都。', 'nei4 bi3 du1'], ['尼泊尔的首都是加德满都。', 'jia1 de2 man3 du1'],
  ['吉尔吉斯斯坦的首都是比什凯克。', 'bi3 shi2 kai3 ke4'], ['这里的人们主要说普什图语。', 'pu3 shi2 tu2 yu3'],
  ['位于青藏高原', 'qing1 zang4'], ['西藏自治区，简称藏。', 'jian3 cheng1 zang4'], ['年降水量很少', 'jiang4 shui3 liang4'],
  ['石油出口量很大', 'chu1 kou3 liang4'], ['南水北调工程', 'nan2 shui3 bei3 diao4'], ['这里的人们主要说朝鲜语。', 'chao2 xian3 yu3'],
  ['它最亮的星是参宿七，其次是参宿四。', 'shen1 xiu4 si4'], ['首都是成都吗', 'cheng2 du1'], ['他们都是学生', 'dou1 shi4'],
  ['动如参与商，参就是猎户座的参宿', 'dong4 ru2 shen1 yu3 shang1, shen1 jiu4 shi4'], ['参就是猎户座的参宿', 'shen1 xiu4'],
  ['商就是天蝎座的心宿。', 'xin1 xiu4'], ['中国古代叫作昴宿。', 'mao3 xiu4'], ['北斗七星', 'bei3 dou3'], ['中国的南斗六星', 'nan2 dou3'],
  ['它是长着金羊毛的公羊', 'zhang3 zhe5'], ['派一只螃蟹去夹他的脚', 'jia1 ta1'], ['蛇发女妖美杜莎', 'she2 fa4'],
  ['剪下一头秀发', 'xiu4 fa4'], ['用丝带系在一起', 'ji4 zai4'], ['非洲最高峰乞力马扎罗山', 'zha1 luo2'],
  ['我们都参与了', 'can1 yu4'],
  ['它第二亮的星是狮子座伽马一星。', 'ga1 ma3'], ['双翼飞马珀伽索斯', 'po4 jia1 suo3'],
  ['由种子里的胚根长成的根叫主根', 'zhang3 cheng2'], ['它会长出一条背向太阳的尾巴', 'zhang3 chu1'], ['公长颈鹿能长到5米多高', 'zhang3 dao4'],
  ['有的竹子一天能长高几十厘米', 'zhang3 gao1'], ['世界上长得最快的植物', 'zhang3 de5'], ['主要种植小麦、玉米等', 'zhong4 zhi2'], ['是中国第一长河', 'chang2 he2'],
  ['它与塞内加尔接壤。', 'sai4 nei4'], ['首都是亚的斯亚贝巴的埃塞俄比亚', 'ai1 sai4'], ['货币是加纳塞地', 'sai4 di4'], ['美国马萨诸塞州的剑桥市', 'zhu1 sai4 zhou1'],
  ['月球绕地球转一圈', 'zhuan4 yi4 quan1'], ['它几乎是躺着绕太阳转的', 'yang2 zhuan4 de5'], ['身上有橙白相间的条纹', 'xiang1 jian4'],
  ['以南北回归线和南北极圈为界', 'wei2 jie4'], ['可以概括为“七分海洋，三分陆地”', 'kuo4 wei2'], ['赤道是最长的纬线，为0°纬线。', 'wei2 ling2 du4'],
  ['珠穆朗玛峰和陆地最低处死海都在亚洲', 'di1 chu4 si3'], ['神舟五号载人飞船', 'zai4 ren2'],
  ['夹在天鹅座和仙女座之间', 'jia1 zai4'], ['雕刻家用的凿子', 'zao2 zi5'], ['化学实验用的炉子', 'lu2 zi5'], ['它的名字是“船尾”的意思', 'ming2 zi5'],
], speech.numberedPinyin);

// [Chinese text, what is read]
table('numbers, years, units and symbols (Chinese)', [
  ['1949年10月1日', '一九四九年十月一日'], ['公元前221年', '公元前二二一年'], ['1368—1644年', '一三六八年到一六四四年'],
  ['约960万平方千米', '约九百六十万平方千米'], ['面积0.44平方千米', '零点四四平方千米'], ['长6300km', '六千三百千米'], ['3,000km²', '三千平方千米'],
  ['最低-5℃', '零下五摄氏度'], ['最高35℃', '三十五摄氏度'], ['北纬35°', '北纬三十五度'], ['23.5°N', '北纬二十三点五度'], ['约30%', '百分之三十'],
  ['区号+86', '加八六'], ['天鹰座γ星', '天鹰座伽马星'], ['10005', '一万零五'], ['已有2000多年', '两千多年'], ['约2万平方千米', '约两万平方千米'],
  ['2.5亿年前', '二点五亿年前'], ['22000', '两万两千'], ['公元80年', '公元八十年'], ['2023年人口', '二零二三年'],
], speech.zhSpoken);

// [Chinese text, the runs as "lang:text|..."]
table('Latin words in Chinese text go to the English voice', [
  ['猎户座的拉丁名是Orion。', /^CN:猎户座的拉丁名是\|EN:Orion\. ?$/], ['DNA是什么？', /^EN:DNA\|CN:是什么？$/], ['只有汉字。', /^CN:只有汉字。$/],
], (t) => speech.zhRuns(t).map((r) => `${r.lang}:${r.text}`).join('|'));

table('units, symbols and Chinese names (English)', [
  ['It covers 9,596,961 km².', '9,596,961 square kilometres'], ['from -5℃ to 30℃', 'minus 5 degrees Celsius to 30 degrees Celsius'],
  ['at 35° N', '35 degrees north'], ['about 30%', '30 per cent'], ['calling code +86', 'plus 8 6'], ['Tiananmen (天安门)', /^Tyen-ahn-mun( \(\))?$|^Tyen-ahn-mun/],
  ['Qinghai lies on a plateau.', 'Ching-high lies'], ['Xining and Xi’an', 'Shee-ning and Shee-ahn'], ['Long rivers run east.', 'Long rivers'],
], (t) => applyLexicon(speech.enSpoken(t)));

console.log(failed ? `${failed} failed` : 'all passed');
process.exit(failed ? 1 : 0);
